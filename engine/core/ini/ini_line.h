#pragma once
// Splits one line of ini text into a key and a value; the same for bytes and UTF-16 units.
#include <cstddef>
#include <string>

template <class Char>
bool iniIsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <class Char>
struct sIniLine {
    std::basic_string<Char> key;  // empty for blank lines, comments and lines starting with "="
    std::basic_string<Char> value;
    size_t consumed = 0;  // the line and the run of CR and LF behind it
};

// The line runs to the first CR or LF; the key up to the first blank or "="; the value after
// every blank and "=" that follow, without trailing blanks. ";" as the first non-blank
// character makes a comment.
template <class Char>
sIniLine<Char> iniReadLine(const Char* text, size_t length) {
    sIniLine<Char> line;
    size_t end = 0;
    while (end < length && text[end] != '\r' && text[end] != '\n') ++end;
    line.consumed = end;
    while (line.consumed < length && (text[line.consumed] == '\r' || text[line.consumed] == '\n'))
        ++line.consumed;

    size_t i = 0;
    while (i < end && iniIsBlank(text[i])) ++i;
    if (i < end && text[i] == ';') return line;
    const size_t keyStart = i;
    while (i < end && !iniIsBlank(text[i]) && text[i] != '=') ++i;
    line.key.assign(text + keyStart, i - keyStart);
    if (i < end) ++i;  // the character that ended the key
    while (i < end && (iniIsBlank(text[i]) || text[i] == '=')) ++i;
    size_t valueEnd = end;
    while (valueEnd > i && iniIsBlank(text[valueEnd - 1])) --valueEnd;
    line.value.assign(text + i, valueEnd - i);
    return line;
}
