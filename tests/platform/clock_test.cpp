/*
 * Brackets a 20 ms sleep with two monotonic readings; the loose upper bound catches wrong units
 * without failing slow machines.
 */
#include "engine/platform/system/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(MonotonicClock, AdvancesAcrossASleep) {
    const int64_t before = platform::MonotonicMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t elapsed = platform::MonotonicMilliseconds() - before;
    EXPECT_GE(elapsed, 20);
    EXPECT_LT(elapsed, 5000);
}
