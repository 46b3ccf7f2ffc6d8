/*
 * Reads the system clock and splits a moment into local calendar fields through localtime_r, which
 * fills the caller's own tm instead of a shared one.
 */
#include "engine/platform/system/local_time.h"

#include <time.h>

#include <chrono>

namespace platform {

int64_t WallClockMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime ToLocalTime(int64_t unixSeconds) {
    const time_t seconds = static_cast<time_t>(unixSeconds);
    tm parts{};
    if (!localtime_r(&seconds, &parts)) return LocalTime{};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace platform
