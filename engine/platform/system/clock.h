#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock (never goes back, unaffected by the wall clock).
int64_t MonotonicMilliseconds();

}  // namespace platform
