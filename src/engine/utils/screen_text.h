#pragma once
// The longest text a screen is given. No screen shows this many characters; a longer one comes
// from a broken data file, and laying it out would take seconds every frame.
#include <string>

namespace Engine::Utils {

inline constexpr int kMaxScreenTextCharacters = 4096;

// The text, cut after kMaxScreenTextCharacters characters (UTF-8) with a log line when longer.
std::string CutScreenText(const std::string& text);

}  // namespace Engine::Utils
