/*
 * Combines the monotonic clock's seconds and nanoseconds into one millisecond count.
 */
#include "engine/platform/system/clock.h"

#include <time.h>

namespace platform {

int64_t MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds round down: 2 s and 1999999 ns give 2001.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace platform
