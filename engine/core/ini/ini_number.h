#pragma once
// The numbers of ini values: no exponent, no locale, and defined results for any length.
#include <string_view>

// Spaces and tabs skipped, one optional "+" or "-", decimal digits up to the first other
// character (none gives 0); the magnitude saturates at the int range.
int iniParseInt(std::string_view text);
// As iniParseInt, then an optional "." with decimal digits: (fraction digits as an integer /
// 10 to the power of their count + integer part) x sign in single precision. Fraction digits
// stop counting once one more would overflow the integer.
float iniParseFloat(std::string_view text);
