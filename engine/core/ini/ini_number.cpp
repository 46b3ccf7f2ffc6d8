/*
 * Parses ini numbers without the C library. Both parsers start with ReadIntegerPart, which returns
 * sign, capped magnitude and the stopping place; iniParseFloat goes on from there with the
 * fraction.
 */
#include "engine/core/ini/ini_number.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct IntegerPart {
    int sign = 1;
    int64_t magnitude = 0;  // at most INT_MAX + 1
    size_t end = 0;
};

IntegerPart ReadIntegerPart(std::string_view text) {
    IntegerPart part;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) part.sign = text[i++] == '-' ? -1 : 1;
    // One above INT_MAX, so that -2147483648 keeps its full magnitude. Capping after each digit
    // keeps the 64-bit product from overflowing on long input.
    constexpr int64_t kLimit = static_cast<int64_t>(INT_MAX) + 1;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        part.magnitude = std::min<int64_t>(part.magnitude * 10 + (text[i] - '0'), kLimit);
    part.end = i;
    return part;
}

int Saturated(const IntegerPart& part) {
    const int64_t value = part.sign * part.magnitude;
    return static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, value)));
}

}  // namespace

int iniParseInt(std::string_view text) {
    return Saturated(ReadIntegerPart(text));
}

float iniParseFloat(std::string_view text) {
    const IntegerPart part = ReadIntegerPart(text);
    const float integer = static_cast<float>(part.magnitude > INT_MAX ? INT_MAX : part.magnitude);
    int fraction = 0;
    float scale = 1.0f;
    size_t i = part.end;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            // After 214748364 a 7 still fits, but an 8 would pass INT_MAX and ends the loop.
            if (fraction > (INT_MAX - (text[i] - '0')) / 10) break;
            fraction = fraction * 10 + (text[i] - '0');
            scale *= 10.0f;
        }
    }
    // "-1.25" gives 25 / 100 + 1 = 1.25, then the sign; applying it last keeps "-0.5" negative.
    return (static_cast<float>(fraction) / scale + integer) * static_cast<float>(part.sign);
}
