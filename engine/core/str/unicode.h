#pragma once
// Our own UTF-8, UTF-16 and code page 1251 codec. Each function writes to `out` when it is not
// null and returns the number of units it produced (or would produce), so a caller can size a
// buffer with a first pass. Ill-formed input never fails: each maximal ill-formed UTF-8
// subsequence and each unpaired surrogate becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

constexpr char16_t kReplacementCharacter = 0xFFFD;

size_t unicodeUtf8ToUtf16(const char* in, size_t length, char16_t* out);
size_t unicodeUtf16ToUtf8(const char16_t* in, size_t length, char* out);
size_t unicodeCp1251ToUtf16(const char* in, size_t length, char16_t* out);

// The whole text converted into a string of its own.
std::u16string unicodeUtf8ToUtf16String(std::string_view text);
std::string unicodeUtf16ToUtf8String(std::u16string_view text);
std::u16string unicodeCp1251ToUtf16String(std::string_view text);
// The UTF-16 units of bytes stored in the given byte order (an odd last byte is left out).
std::u16string unicodeUtf16FromBytes(std::string_view bytes, bool littleEndian);

// The UTF-16 unit of one code page 1251 byte.
char16_t unicodeCp1251Unit(unsigned char byte);

// The longest start of the text of at most maxBytes bytes that ends on a UTF-8 character boundary
// (bytes that are no valid UTF-8 are cut where they fall).
std::string_view utf8CutAtBoundary(std::string_view text, size_t maxBytes);
// The longest start of the UTF-16 text of at most maxUnits units that keeps surrogate pairs whole.
size_t utf16CutAtBoundary(const char16_t* text, size_t length, size_t maxUnits);
