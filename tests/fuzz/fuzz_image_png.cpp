// The PNG decoder on arbitrary bytes, then the copies of the decoded image.
#include <cstdint>

#include "tests/fuzz/image_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::DecodeAndCopy("fuzz.png", data, size);
    return 0;
}
