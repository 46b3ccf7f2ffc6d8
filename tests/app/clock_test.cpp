// The engine clock counts in 64 bits: it keeps going past the 32-bit millisecond counter's
// wrap after 49.7 days.
#include <gtest/gtest.h>

#include "engine/core/app/app.h"

namespace {

int64_t gNow = 0;
int64_t Source() {
    return gNow;
}

TEST(EngineClock, TimeAndDeltaPassThe32BitWrap) {
    gNow = (int64_t{1} << 32) - 1000;
    appSetMillisecondSource(Source);
    appTimerInit();
    gNow += 600;
    EXPECT_FLOAT_EQ(appGetDeltaTime(), 600.0f);
    gNow += 900;  // past 2^32
    EXPECT_FLOAT_EQ(appGetTime(), 1500.0f);
    EXPECT_FLOAT_EQ(appGetDeltaTime(), 900.0f);
    EXPECT_FLOAT_EQ(appGetDeltaTime(), 0.0f);
    appSetMillisecondSource(nullptr);
}

}  // namespace
