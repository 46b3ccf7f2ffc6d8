/*
 * Hands the whole text to stderr in one fwrite, then flushes.
 */
#include "engine/platform/system/debug_output.h"

#include <cstdio>

namespace platform {

void WriteDebugOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
