#pragma once
#include <string>
#include <vector>

// The pieces between the occurrences of the separator and the rest after the last one (possibly
// empty); the whole text when the separator does not occur; nothing for an empty text or separator.
std::vector<std::string> strSplit(const std::string& text, const std::string& separator);
