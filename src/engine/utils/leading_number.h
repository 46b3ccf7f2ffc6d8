#pragma once
// The decimal number at the start of a text, read in the "C" form whatever the locale: blanks
// before it and a sign are taken, whatever follows it is ignored ("12abc" is 12). Nothing when
// no digit starts the text or the number does not fit its type.
#include <optional>
#include <string_view>

namespace Engine::Utils {

std::optional<int> LeadingInt(std::string_view text);
std::optional<float> LeadingFloat(std::string_view text);

}  // namespace Engine::Utils
