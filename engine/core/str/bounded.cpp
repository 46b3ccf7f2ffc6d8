/*
 * Walks zero-terminated texts unit by unit. The wide copies and appends share one loop, which
 * stops at the count or at the source's zero; the appends first find the destination's end and
 * start it there. The comparisons give an order, not only equality.
 */
#include "engine/core/str/bounded.h"

#include "engine/core/str/gwstring.h"
#include "engine/platform/system/ascii_compare.h"

size_t strLengthWide(const char16_t* text) {
    size_t length = 0;
    if (text)
        while (text[length]) ++length;
    return length;
}

void strCopyN(char* destination, const char* source, size_t size) {
    if (!destination || !source || size == 0) return;
    size_t i = 0;
    // One byte stays free for the zero: with size 4, "abcdef" is stored as "abc".
    for (; i + 1 < size && source[i]; ++i) destination[i] = source[i];
    destination[i] = 0;
}

void strCopyWideN(char16_t* destination, const char16_t* source, size_t count) {
    if (!destination || !source) return;
    size_t i = 0;
    for (; i < count && source[i]; ++i) destination[i] = source[i];
    destination[i] = 0;
}

void strCopyWide(char16_t* destination, const char16_t* source) {
    strCopyWideN(destination, source, gWString::kMaxLength);
}

void strAppendWide(char16_t* destination, const char16_t* source) {
    if (!destination || !source) return;
    // The source is measured before the copy overwrites the destination's zero, so appending a
    // text to itself still ends.
    strCopyWideN(destination + strLengthWide(destination), source, strLengthWide(source));
}

void strAppendWideN(char16_t* destination, const char16_t* source, size_t size) {
    if (!destination || !source) return;
    size_t length = 0;
    while (length < size && destination[length]) ++length;
    if (length == size) return;
    // The count leaves room for the zero: size 8 with 3 characters present allows 4 more.
    strCopyWideN(destination + length, source, size - length - 1);
}

namespace {

int UpperAsciiSigned(char c) {
    // Going through signed char makes the order independent of the platform's plain char: byte
    // 0xC0 becomes -64 and sorts before 'A'.
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : static_cast<signed char>(c);
}

}  // namespace

int strCompareNoCase(const char* left, const char* right) {
    if (!left || !right) return 1;
    for (;; ++left, ++right) {
        const int a = UpperAsciiSigned(*left);
        const int b = UpperAsciiSigned(*right);
        if (a != b) return a < b ? -1 : 1;
        if (a == 0) return 0;
    }
}

int strICompare(const std::string& left, const std::string& right) {
    return platform::AsciiCompareNoCase(left.c_str(), right.c_str());
}
