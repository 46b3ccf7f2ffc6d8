#pragma once
// Bounded copies and comparisons of C strings.
#include <cstddef>
#include <string>

// Characters before the terminator of a UTF-16 text (0 for null).
size_t strLengthWide(const char16_t* text);

// Copies at most size - 1 bytes of the source and terminates; nothing when a pointer is null or
// size is 0.
void strCopyN(char* destination, const char* source, size_t size);
// Copies at most count characters and terminates: the destination holds count + 1 characters.
void strCopyWideN(char16_t* destination, const char16_t* source, size_t count);
// strCopyWideN with the count 65535, whatever the destination holds: new code passes the real
// size to strCopyWideN instead.
void strCopyWide(char16_t* destination, const char16_t* source);
// Appends the source behind the destination's text without any bound: new code uses
// strAppendWideN instead.
void strAppendWide(char16_t* destination, const char16_t* source);
// Appends as much of the source as fits a destination of `size` characters (terminator
// included) and terminates; nothing when a pointer is null or the destination holds no
// terminator within its size.
void strAppendWideN(char16_t* destination, const char16_t* source, size_t size);

// -1, 0 or 1 comparing bytes with 'a'-'z' raised to upper case; bytes at or above 0x80 compare
// as signed values; 1 when either pointer is null.
int strCompareNoCase(const char* left, const char* right);
// ASCII case-insensitive comparison: negative, 0 or positive.
int strICompare(const std::string& left, const std::string& right);
