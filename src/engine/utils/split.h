#pragma once
// Cutting texts into pieces (state lists, names, child paths, script keys, number pairs and
// cell lists) and joining them again.
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"

namespace Engine::Utils {

// The pieces between the delimiters in order: none for an empty text, and one more, empty,
// piece when the text ends with the delimiter ('a//' gives 'a', '' and '').
std::vector<std::string> Split(const std::string& text, char delimiter);
// The pieces with the separator between each two, nothing before the first or after the last.
std::string Join(const std::vector<std::string>& pieces, const std::string& separator);

// 'x:y' as a vector: each piece a decimal number in the "C" form, blanks before it skipped and
// characters after it ignored. A missing piece or one that is no number gives 0 and a log line.
Deku2D::Vector2 ParseVector2(const std::string& text);

}  // namespace Engine::Utils
