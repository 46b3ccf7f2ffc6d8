#pragma once
// The wall clock and local time (the time stamps of logs and crash reports).
#include <cstdint>

namespace platform {

struct LocalTime {
    int year;    // four digits
    int month;   // 1-12
    int day;     // 1-31
    int hour;    // 0-23
    int minute;  // 0-59
    int second;  // 0-60
};

// Milliseconds of the system clock since 1970-01-01 00:00 UTC.
int64_t WallClockMilliseconds();
// The local time of a moment given in seconds since 1970 (all zero when it cannot be converted).
LocalTime ToLocalTime(int64_t unixSeconds);

}  // namespace platform
