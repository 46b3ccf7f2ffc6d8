#pragma once
// The colour value of the game layer: 0xAARRGGBB, stored as the bytes blue, green, red, alpha.
// Interim: only the value itself so far; the scene graph adds its arithmetic.
#include <cstdint>

namespace Engine {

struct Color {
    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : b(blue), g(green), r(red), a(alpha) {}

    bool operator==(const Color&) const = default;

    uint8_t b = 255;
    uint8_t g = 255;
    uint8_t r = 255;
    uint8_t a = 255;
};

static_assert(sizeof(Color) == 4, "a colour is one 32-bit word");

}  // namespace Engine
