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

// Conversions into a caller's buffer of `capacity` units (terminator included), which they
// always terminate unless it is null or of size 0. A text that does not fit is cut before the
// first character that does not fit whole; a null text gives "". True when the whole text fitted.
constexpr size_t kStrWideBufMaxUnits = 65535;  // at most, before the terminator
constexpr size_t kStrUtf8BufMaxBytes = 65534;
bool strUtf8ToWideBuf(char16_t* buffer, size_t capacity, const char* text);
bool strWideToUtf8Buf(char* buffer, size_t capacity, const char16_t* text);

// The UTF-8 form of a UTF-16 text (empty for null).
std::string strFromWide(const char16_t* text);
// The same bytes (empty for null).
std::string strFromCStr(const char* text);
