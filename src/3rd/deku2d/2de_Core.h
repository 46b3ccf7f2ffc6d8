#pragma once
// The shared math and core header: the 2D vector and the scalar and vector constants. Built
// without fast-math: the NaN vector and the negative zeros below must stay what they are.
#include <limits>

namespace Deku2D {

struct Vector2 {
    float x;
    float y;

    constexpr Vector2 operator-() const { return {-x, -y}; }
};

namespace Const {
namespace Math {

inline constexpr float deg2rad = 0.0174532924f;  // pi / 180
inline constexpr float rad2deg = 57.2957840f;    // 180 / pi
inline constexpr float deg2angle = 22.7555561f;  // 8192 angle units per turn / 360
inline constexpr float doublePi = 6.28318501f;   // 2 pi
inline constexpr float rad2angle = 1303.79736f;  // 8192 / doublePi
inline constexpr float halfPi = 1.57079625f;     // pi / 2

inline constexpr Vector2 V2_DIR_UP{0.0f, 1.0f};
inline constexpr Vector2 V2_DIR_DOWN = -V2_DIR_UP;  // (-0, -1)
inline constexpr Vector2 V2_DIR_LEFT{-1.0f, 0.0f};
inline constexpr Vector2 V2_DIR_RIGHT = -V2_DIR_LEFT;  // (1, -0)
inline constexpr Vector2 V2_ONES{1.0f, 1.0f};
inline constexpr Vector2 V2_ONE_MINUS_ONE{1.0f, -1.0f};
inline constexpr Vector2 V2_MINUS_ONES{-1.0f, -1.0f};
inline constexpr Vector2 V2_HALVES{0.5f, 0.5f};
// The start of a minimum or maximum search with no value yet: every ordered comparison with
// NaN is false, so the first real value replaces it.
inline constexpr Vector2 V2_QNAN{std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::quiet_NaN()};

}  // namespace Math
}  // namespace Const

}  // namespace Deku2D
