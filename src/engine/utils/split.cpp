/*
 * Cuts texts at a delimiter, joins pieces again and reads number pairs. ParseVector2 gets its
 * pieces from Split and hands each of the first two to ParseNumber, which logs and returns 0
 * instead of failing.
 */
#include "src/engine/utils/split.h"

#include <charconv>

#include "engine/core/log/log.h"

namespace Engine::Utils {

std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        // For "a:" this sets start to 2, the size, so the loop ends without a piece for the empty
        // rest; the line after the loop adds it.
        start = end + 1;
    }
    if (!text.empty()) pieces.emplace_back();  // the text ends with the delimiter
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

namespace {

float ParseNumber(const std::vector<std::string>& pieces, size_t index, const std::string& text) {
    if (index < pieces.size()) {
        const std::string& piece = pieces[index];
        const char* first = piece.data();
        const char* last = first + piece.size();
        while (first != last && (*first == ' ' || (*first >= '\t' && *first <= '\r'))) ++first;
        // from_chars takes no plus sign.
        if (first != last && *first == '+') ++first;
        float value = 0.0f;
        if (std::from_chars(first, last, value).ec == std::errc()) return value;
    }
    // Reached by a missing piece as well as by an unreadable one; the log counts pieces from 1.
    logPrintf("Vector \"%s\": piece %zu is no number, 0 is taken", text.c_str(), index + 1);
    return 0.0f;
}

}  // namespace

Deku2D::Vector2 ParseVector2(const std::string& text) {
    // "1.5: 2" gives 1.5 and 2; pieces after the second are not looked at.
    const std::vector<std::string> pieces = Split(text, ':');
    return {ParseNumber(pieces, 0, text), ParseNumber(pieces, 1, text)};
}

}  // namespace Engine::Utils
