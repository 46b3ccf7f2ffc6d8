/*
 * Cuts a text at a separator string, scanning from the left; "a##b" cut at "#" gives "a", an empty
 * piece and "b".
 */
#include "engine/core/str/split.h"

std::vector<std::string> strSplit(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    if (text.empty() || separator.empty()) return parts;
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string::npos;
         start = found + separator.size())
        parts.push_back(text.substr(start, found - start));
    parts.push_back(text.substr(start));
    return parts;
}
