#pragma once
// Reference answers from Python's own codecs, so the codec tests do not check our tables against
// copies of themselves.
#include <string>
#include <vector>

namespace test {

// The code points Python gets from decoding the bytes with the codec ("utf-8", "cp1251") and
// the "replace" error handler (an unassigned byte gives U+FFFD).
std::vector<char32_t> PythonDecode(const std::string& bytes, const char* codec);

}  // namespace test
