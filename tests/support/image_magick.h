#pragma once
// Pictures for tests, drawn with ImageMagick's convert.
#include <cstdlib>
#include <string>

namespace test {

// Runs convert with the arguments; true when it succeeded.
inline bool Convert(const std::string& arguments) {
    return std::system(("convert " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace test
