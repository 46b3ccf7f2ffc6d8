#pragma once
// The text conversions of the fundamental types: the leaves of every reflected object are read
// from and written as text. Any other value type has no text form and reaching the generic
// conversion is fatal.
#include <cstdint>
#include <string>
#include <string_view>

#include "mflect/report.h"

namespace mflect {

using uchar_t = unsigned char;

template <class T>
T StringToType(const std::string&) {
    MFLECT_FATAL("StringToType conversion not implemented.");
}

template <class T>
std::string TypeToString(const T&) {
    MFLECT_FATAL("TypeToString conversion not implemented.");
}

// The conversions of the fundamental types from the characters of a text. Numbers are read in
// the "C" locale without skipping leading blanks; characters after the value are ignored; a
// text that does not begin with a value gives 0.
void TextToValue(std::string_view text, int32_t& value);
void TextToValue(std::string_view text, uint32_t& value);
// Read as an int; only the low 8 bits are kept ("256" gives 0, "-1" gives 255).
void TextToValue(std::string_view text, uchar_t& value);
void TextToValue(std::string_view text, double& value);
void TextToValue(std::string_view text, float& value);
// The first character of the text; 0 for an empty text.
void TextToValue(std::string_view text, char& value);
// The text itself, kept in the string's own storage where it fits.
void TextToValue(std::string_view text, std::string& value);
// "false" and "" are false; a text that does not begin with a number is true; otherwise the
// number's integer part (blanks before it skipped) decides.
void TextToValue(std::string_view text, bool& value);
// Whether the whole text is a number the conversions read completely: an optional sign and
// digits, and for a floating-point number a decimal point and an exponent. "", words, "nan",
// "0x10" and "42abc" are not (the conversions give 0 or stop early).
bool IsCompleteNumber(std::string_view text, bool floating);

// The fundamental types: TextToValue of the string's characters.
template <>
int32_t StringToType<int32_t>(const std::string& text);
template <>
uint32_t StringToType<uint32_t>(const std::string& text);
template <>
uchar_t StringToType<uchar_t>(const std::string& text);
template <>
double StringToType<double>(const std::string& text);
template <>
float StringToType<float>(const std::string& text);
template <>
char StringToType<char>(const std::string& text);
template <>
std::string StringToType<std::string>(const std::string& text);
template <>
bool StringToType<bool>(const std::string& text);

// Numbers are written in the "C" locale with the stream's default form (six significant digits).
template <>
std::string TypeToString<int32_t>(const int32_t& value);
template <>
std::string TypeToString<uint32_t>(const uint32_t& value);
// The byte's value as a decimal number, never the character.
template <>
std::string TypeToString<uchar_t>(const uchar_t& value);
template <>
std::string TypeToString<double>(const double& value);
template <>
std::string TypeToString<float>(const float& value);
template <>
std::string TypeToString<char>(const char& value);
template <>
std::string TypeToString<std::string>(const std::string& value);
template <>
std::string TypeToString<bool>(const bool& value);

}  // namespace mflect
