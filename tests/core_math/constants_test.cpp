#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "deku2d/2de_Core.h"

namespace {

using namespace Deku2D::Const::Math;

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The single-precision patterns of the literals, from Python's struct.pack('<f', value).
TEST(Constants, SinglePrecisionPatterns) {
    EXPECT_EQ(Bits(deg2rad), 0x3c8efa35u);
    EXPECT_EQ(Bits(rad2deg), 0x42652ee2u);
    EXPECT_EQ(Bits(deg2angle), 0x41b60b61u);
    EXPECT_EQ(Bits(rad2angle), 0x44a2f984u);
    EXPECT_EQ(Bits(doublePi), 0x40c90fdau);
    EXPECT_EQ(Bits(halfPi), 0x3fc90fdau);
    EXPECT_EQ(deg2angle, 8192.0f / 360.0f);
    EXPECT_EQ(rad2angle, 8192.0f / doublePi);
}

TEST(Constants, Vectors) {
    struct Case {
        Deku2D::Vector2 value;
        float x, y;
    };
    const Case cases[] = {
        {V2_DIR_UP, 0, 1}, {V2_DIR_DOWN, 0, -1},      {V2_DIR_LEFT, -1, 0},    {V2_DIR_RIGHT, 1, 0},
        {V2_ONES, 1, 1},   {V2_ONE_MINUS_ONE, 1, -1}, {V2_MINUS_ONES, -1, -1}, {V2_HALVES, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.x, c.x);
        EXPECT_EQ(c.value.y, c.y);
    }
}

// Read through volatile so the checks happen at run time, in code built with the project's flags.
TEST(Constants, NegativeZerosKeepTheirSignBit) {
    volatile float downX = V2_DIR_DOWN.x;
    volatile float rightY = V2_DIR_RIGHT.y;
    EXPECT_EQ(downX, 0.0f);
    EXPECT_TRUE(std::signbit(downX));
    EXPECT_EQ(rightY, 0.0f);
    EXPECT_TRUE(std::signbit(rightY));
    EXPECT_FALSE(std::signbit(V2_DIR_UP.x));
    EXPECT_EQ(1.0f / downX, -INFINITY);
}

TEST(Constants, NanVectorLosesEveryOrderedComparison) {
    volatile float x = V2_QNAN.x;
    volatile float y = V2_QNAN.y;
    EXPECT_TRUE(std::isnan(x));
    EXPECT_TRUE(std::isnan(y));
    EXPECT_FALSE(x < 1.0f || x > 1.0f || x <= 1.0f || x >= 1.0f || x == x);
    // The start of a minimum search: the first real value replaces it.
    float minimum = V2_QNAN.x;
    for (float value : {3.0f, 2.0f, 5.0f})
        if (!(minimum <= value)) minimum = value;
    EXPECT_EQ(minimum, 2.0f);
}

}  // namespace
