#pragma once
// The colour value of the game layer: 0xAARRGGBB, stored as the bytes blue, green, red, alpha.
// Every operation works on each of the four channels alone.
#include <cstdint>

namespace Engine {

struct Color {
    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : b(blue), g(green), r(red), a(alpha) {}

    static constexpr Color FromArgb(uint32_t argb) {
        return Color(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                     static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24));
    }
    constexpr uint32_t ToArgb() const {
        return uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | uint32_t{b};
    }

    bool operator==(const Color&) const = default;

    // channel * f, truncated toward zero and kept within 0..255.
    Color& operator*=(float f);
    // channel + c.channel, at most 255.
    Color& operator+=(const Color& c);
    // channel - c.channel, at least 0.
    Color& operator-=(const Color& c);
    // channel * c.channel / 255, truncated: the tint of a parent applied to a child.
    Color& Modulate(const Color& c);
    // channel * f rounded to the nearest integer, at most 255.
    Color operator*(float f) const;

    uint8_t b = 255;
    uint8_t g = 255;
    uint8_t r = 255;
    uint8_t a = 255;
};

static_assert(sizeof(Color) == 4, "a colour is one 32-bit word");

}  // namespace Engine
