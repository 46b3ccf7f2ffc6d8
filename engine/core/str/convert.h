#pragma once
// Conversions between UTF-8, UTF-16 and code page 1251. Each result is a zero-terminated buffer
// from memAlloc that the caller releases with memFree; it is never null (a null or empty input
// gives an empty string). Ill-formed input becomes U+FFFD, so every conversion returns 1.
#include <cstddef>
#include <string>

int strToNarrow(char** result, const char16_t* text);
// `byteLength` counts bytes: twice the number of UTF-16 units to convert.
int strToNarrowN(char** result, const char16_t* text, size_t byteLength);
int strToWide(char16_t** result, const char* text);
int strToWideN(char16_t** result, const char* text, size_t byteLength);
int strCp1251ToWideN(char16_t** result, const char* text, size_t byteLength);
int strCp1251ToUtf8N(char** result, const char* text, size_t byteLength);

// The UTF-8 form of a UTF-16 text (empty for null).
std::string strFromWide(const char16_t* text);
// The same bytes (empty for null).
std::string strFromCStr(const char* text);
