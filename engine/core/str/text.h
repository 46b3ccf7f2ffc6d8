#pragma once
// Formatting and byte-wise transformations of engine text.
#include <cstddef>
#include <string>

// Formats into the buffer, writing at most size bytes including the terminator (a longer result
// is cut); returns the length written.
int strFormat(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

enum : int {
    kStrLowerCase = 1,      // 'A'-'Z' become 'a'-'z'
    kStrToSlashes = 2,      // '\' becomes '/'
    kStrToBackslashes = 4,  // '/' becomes '\' (only without kStrToSlashes)
};
// A copy of the text with each byte transformed as the flags say.
std::string strTransform(const std::string& text, int flags);
std::string strToLower(const std::string& text);
std::string strAppendChar(const std::string& text, char character);
