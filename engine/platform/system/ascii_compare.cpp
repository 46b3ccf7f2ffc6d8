/*
 * Walks both strings byte by byte, folding ASCII capitals, until the bytes differ or both strings
 * end.
 */
#include "engine/platform/system/ascii_compare.h"

namespace platform {

namespace {

int LowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

}  // namespace

int AsciiCompareNoCase(const char* left, const char* right) {
    const auto* a = reinterpret_cast<const unsigned char*>(left);
    const auto* b = reinterpret_cast<const unsigned char*>(right);
    for (;; ++a, ++b) {
        const int difference = LowerAscii(*a) - LowerAscii(*b);
        // A shorter string differs at its terminator, so neither is read past its end: "ab"
        // against "ABC" gives 0 - 'c', which is negative.
        if (difference != 0 || *a == 0) return difference;
    }
}

}  // namespace platform
