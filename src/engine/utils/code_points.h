#pragma once
// UTF-8 texts as sequences of characters (code points), for edits that count characters.
// Ill-formed bytes become U+FFFD, as the engine's own conversions make them.
#include <string>
#include <string_view>

namespace Engine::Utils {

std::u32string ToCodePoints(std::string_view utf8);
std::string FromCodePoints(std::u32string_view characters);
// The number of characters of a UTF-8 text.
int CountCharacters(std::string_view utf8);

}  // namespace Engine::Utils
