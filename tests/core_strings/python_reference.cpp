/*
 * Runs python3 through the shell to decode bytes, and reads the code points back as decimal text.
 * A start that fails or a non-zero exit fails the calling test through gtest expectations, yet the
 * function still returns whatever numbers it could parse.
 */
#include "tests/core_strings/python_reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace test {

std::vector<char32_t> PythonDecode(const std::string& bytes, const char* codec) {
    std::string hex;
    char digits[3];
    // The bytes travel as hex digits, so quotes, zeros and control bytes cannot disturb the shell
    // command.
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    const std::string command = std::string(
                                    "python3 -c \"import sys; print(' '.join(str(ord(c)) for c in "
                                    "bytes.fromhex(sys.argv[1]).decode(sys.argv[2], 'replace')))\" '") +
                                hex + "' " + codec;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    if (pipe) {
        char buffer[4096];
        size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    EXPECT_FALSE(pipe == nullptr) << "cannot run python3";
    std::vector<char32_t> codePoints;
    std::istringstream numbers(output);
    // Extraction stops at the end of the output, so empty output gives an empty vector.
    for (unsigned long value; numbers >> value;) codePoints.push_back(static_cast<char32_t>(value));
    return codePoints;
}

}  // namespace test
