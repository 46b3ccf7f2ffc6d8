/*
 * Fills the three tables in one pass, each entry computed in double from a single-precision angle
 * and then converted to fixed point.
 */
#include "engine/core/math/trig_tables.h"

#include <cmath>

int32_t gSinTable[kTrigTableSize];
int32_t gCosTable[kTrigTableSize];
int32_t gAtanTable[kTrigTableSize];

namespace {

// The double result rounded to single precision, scaled in single precision, then truncated.
int32_t FixedPoint(double value) {
    // The cast drops the fraction on both sides of zero: the sine at entry 128 gives 2896, at
    // entry 640 -2896.
    return static_cast<int32_t>(static_cast<float>(value) * 4096.0f);
}

}  // namespace

void appBuildTrigTables() {
    constexpr double kSinglePrecisionPi = 3.1415927410125732;
    for (int i = 0; i < kTrigTableSize; ++i) {
        // The factor is 1/1024, so entry 256 gets a quarter turn.
        const float angle = static_cast<float>(2.0 * i * kSinglePrecisionPi * 0.0009765625);
        gSinTable[i] = FixedPoint(std::sin(static_cast<double>(angle)));
        gCosTable[i] = FixedPoint(std::cos(static_cast<double>(angle)));
        gAtanTable[i] = FixedPoint(std::atan(static_cast<double>(angle)));
    }
}
