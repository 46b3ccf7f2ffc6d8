/*
 * Formats text into fixed buffers and makes changed copies of strings, working on single bytes, so
 * the bytes of non-ASCII characters pass through strTransform unchanged.
 */
#include "engine/core/str/text.h"

#include <cstdarg>
#include <cstdio>

int strFormat(char* buffer, size_t size, const char* format, ...) {
    if (!buffer || size == 0) return 0;
    va_list arguments;
    va_start(arguments, format);
    const int wanted = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    if (wanted < 0) {
        buffer[0] = 0;
        return 0;
    }
    // vsnprintf returns the length the whole result would need, so a cut one reports size - 1: ten
    // characters into a buffer of 8 give 7.
    return static_cast<size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}

std::string strTransform(const std::string& text, int flags) {
    std::string result = text;
    for (char& c : result) {
        if ((flags & kStrLowerCase) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // With both separator flags set this branch wins, and '/' is left as it is.
        if (flags & kStrToSlashes) {
            if (c == '\\') c = '/';
        } else if ((flags & kStrToBackslashes) && c == '/') {
            c = '\\';
        }
    }
    return result;
}

std::string strToLower(const std::string& text) {
    return strTransform(text, kStrLowerCase);
}

std::string strAppendChar(const std::string& text, char character) {
    return text + character;
}
