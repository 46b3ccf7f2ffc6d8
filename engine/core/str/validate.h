#pragma once
// Checks of byte texts used by the ini reader and the file code.
#include <cstddef>

// True when no byte is at or above 0x80.
bool strIsAscii(const char* text, size_t length);
// True when every byte below 0x80 stands alone and every lead byte 110xxxxx, 1110xxxx,
// 11110xxx or 1111100x is followed by 1, 2, 3 or 4 bytes 10xxxxxx (the old, wider form of the
// rule: overlong forms and surrogates pass).
bool strIsUtf8(const char* text, size_t length);
