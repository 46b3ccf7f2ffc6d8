#pragma once
#include <string>

// The MD5 digest (RFC 1321) of the text's bytes as 32 lower-case hexadecimal digits.
std::string strMD5Hex(const std::string& text);
