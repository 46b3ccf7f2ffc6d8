#include "mflect/utils.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace mflect {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The characters a "C" locale stream takes for a floating-point value, from the first one on:
// an optional sign, digits with at most one decimal point and, after a digit, an exponent ('e'
// or 'E', an optional sign, digits). The stream gives 0 unless they hold a mantissa digit and,
// when an exponent was begun, an exponent digit. Without an exponent, the scan also keeps the
// digits as an integer (while they fit 53 bits) and counts those after the point.
struct float_text {
    std::string_view number;
    bool complete = false;
    bool negative = false;
    bool decimal = true;
    uint64_t digits = 0;
    std::size_t decimals = 0;
};

constexpr uint64_t kExactDigits = uint64_t{1} << 53;

float_text scan_float(std::string_view text) {
    float_text scanned;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) scanned.negative = text[i++] == '-';
    bool mantissa = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            mantissa = true;
            scanned.digits = scanned.digits * 10 + static_cast<uint64_t>(c - '0');
            scanned.decimal &= scanned.digits < kExactDigits;
            scanned.decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    bool exponent = true;
    if (mantissa && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        scanned.decimal = false;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        for (exponent = false; i < text.size() && is_digit(text[i]); ++i) exponent = true;
    }
    scanned.number = text.substr(0, i);
    scanned.complete = mantissa && exponent;
    return scanned;
}

// A decimal of few digits and no exponent, the form of nearly every number in the data, converts
// exactly in the type's own arithmetic: its digits as an integer are exact, so is the power of
// ten, and one division rounds correctly (the fast path of Clinger's algorithm).
template <class T>
bool convert_short_decimal(const float_text& scanned, T& value) {
    static constexpr T kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Ten to a higher power is inexact in a float.
    constexpr std::size_t kExactPowers = std::is_same_v<T, float> ? 11 : 23;
    constexpr uint64_t kExactIntegers = uint64_t{1} << std::numeric_limits<T>::digits;
    if (!scanned.decimal || scanned.digits >= kExactIntegers || scanned.decimals >= kExactPowers)
        return false;
    value = static_cast<T>(scanned.digits) / kPowers[scanned.decimals];
    if (scanned.negative) value = -value;
    return true;
}

// The value of a complete number as the stream reads it: correctly rounded, ±max beyond the
// type's range, the C library's underflow result below it. The character conversion does what
// a short decimal leaves; a number it leaves unconverted (out of range) or reads only in part
// goes to the conversion the stream itself calls, in the "C" locale.
template <class T>
T convert_float(const float_text& scanned) {
    T value{};
    if (convert_short_decimal(scanned, value)) return value;
    const std::string_view number = scanned.number;
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last) return value;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(number);
    if constexpr (std::is_same_v<T, float>)
        value = strtof_l(copy.c_str(), nullptr, c);
    else
        value = strtod_l(copy.c_str(), nullptr, c);
    return std::isinf(value) ? std::copysign(std::numeric_limits<T>::max(), value) : value;
}

template <class T>
T read_float(std::string_view text) {
    const float_text scanned = scan_float(text);
    return scanned.complete ? convert_float<T>(scanned) : T{};
}

// The stream's integer extraction in base 10, accumulated in Wide (a long for an int, as the
// stream does): an optional sign and digits; no digit gives 0, too many the limit of the sign.
// An unsigned type takes a minus sign and negates modulo its range.
template <class Wide>
Wide read_integer(std::string_view text) {
    using unsigned_type = std::make_unsigned_t<Wide>;
    constexpr bool is_signed = std::is_signed_v<Wide>;
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || negative)) ++i;
    const unsigned_type max =
        negative && is_signed
            ? unsigned_type(0) - static_cast<unsigned_type>(std::numeric_limits<Wide>::min())
            : static_cast<unsigned_type>(std::numeric_limits<Wide>::max());
    unsigned_type result = 0;
    bool digits = false;
    bool overflow = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        digits = true;
        if (result > max / 10) {
            overflow = true;
        } else {
            result *= 10;
            overflow |= result > max - digit;
            result += digit;
        }
    }
    if (!digits) return 0;
    if (overflow)
        return negative && is_signed ? std::numeric_limits<Wide>::min() : std::numeric_limits<Wide>::max();
    return static_cast<Wide>(negative ? unsigned_type(0) - result : result);
}

template <class T>
std::string insert(const T& value) {
    thread_local std::ostringstream stream;
    thread_local const bool classic = (stream.imbue(std::locale::classic()), true);
    static_cast<void>(classic);
    stream.str(std::string());
    stream.clear();
    stream << value;
    return stream.str();
}

}  // namespace

bool IsCompleteNumber(std::string_view text, bool floating) {
    if (floating) return scan_float(text).complete && scan_float(text).number.size() == text.size();
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > sign &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(), is_digit);
}

void TextToValue(std::string_view text, int32_t& value) {
    value = static_cast<int32_t>(std::clamp<long>(
        read_integer<long>(text), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void TextToValue(std::string_view text, uint32_t& value) {
    value = read_integer<uint32_t>(text);
}

void TextToValue(std::string_view text, uchar_t& value) {
    int32_t number = 0;
    TextToValue(text, number);
    value = static_cast<uchar_t>(static_cast<uint32_t>(number) & 0xFFu);
}

void TextToValue(std::string_view text, double& value) {
    value = read_float<double>(text);
}

void TextToValue(std::string_view text, float& value) {
    value = read_float<float>(text);
}

void TextToValue(std::string_view text, char& value) {
    value = text.empty() ? '\0' : text[0];
}

void TextToValue(std::string_view text, std::string& value) {
    value.assign(text);
}

void TextToValue(std::string_view text, bool& value) {
    if (text.empty() || text == "false") {
        value = false;
        return;
    }
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const float_text scanned = scan_float(text);
    // Beyond the range the number reads as the largest value, which is true as well.
    value = !scanned.complete || std::trunc(convert_float<double>(scanned)) != 0.0;
}

namespace {

template <class T>
T converted(const std::string& text) {
    T value{};
    TextToValue(text, value);
    return value;
}

}  // namespace

template <>
int32_t StringToType<int32_t>(const std::string& text) {
    return converted<int32_t>(text);
}

template <>
uint32_t StringToType<uint32_t>(const std::string& text) {
    return converted<uint32_t>(text);
}

template <>
uchar_t StringToType<uchar_t>(const std::string& text) {
    return converted<uchar_t>(text);
}

template <>
double StringToType<double>(const std::string& text) {
    return converted<double>(text);
}

template <>
float StringToType<float>(const std::string& text) {
    return converted<float>(text);
}

template <>
char StringToType<char>(const std::string& text) {
    return converted<char>(text);
}

template <>
std::string StringToType<std::string>(const std::string& text) {
    return text;
}

template <>
bool StringToType<bool>(const std::string& text) {
    return converted<bool>(text);
}

template <>
std::string TypeToString<int32_t>(const int32_t& value) {
    return insert(value);
}

template <>
std::string TypeToString<uint32_t>(const uint32_t& value) {
    return insert(value);
}

template <>
std::string TypeToString<uchar_t>(const uchar_t& value) {
    return TypeToString<int32_t>(value);
}

template <>
std::string TypeToString<double>(const double& value) {
    return insert(value);
}

template <>
std::string TypeToString<float>(const float& value) {
    return insert(value);
}

template <>
std::string TypeToString<char>(const char& value) {
    return std::string(1, value);
}

template <>
std::string TypeToString<std::string>(const std::string& value) {
    return value;
}

template <>
std::string TypeToString<bool>(const bool& value) {
    return value ? "true" : "false";
}

}  // namespace mflect
