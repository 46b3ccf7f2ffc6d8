#include "src/engine/color.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Applies the operation to each channel of the colour and the same channel of the other.
template <class Operation>
Color& Combine(Color& color, const Color& other, const Operation& operation) {
    color.b = static_cast<uint8_t>(operation(color.b, other.b));
    color.g = static_cast<uint8_t>(operation(color.g, other.g));
    color.r = static_cast<uint8_t>(operation(color.r, other.r));
    color.a = static_cast<uint8_t>(operation(color.a, other.a));
    return color;
}

// A channel scaled by f, then kept within 0..255 after the given rounding.
template <class Rounding>
Color Scaled(const Color& color, float f, const Rounding& rounding) {
    Color result = color;
    return Combine(result, color,
                   [&](int channel, int) { return std::clamp(rounding(channel * f), 0.0f, 255.0f); });
}

}  // namespace

Color& Color::operator*=(float f) {
    return *this = Scaled(*this, f, [](float value) { return std::trunc(value); });
}

Color& Color::operator+=(const Color& c) {
    return Combine(*this, c, [](int x, int y) { return std::min(x + y, 255); });
}

Color& Color::operator-=(const Color& c) {
    return Combine(*this, c, [](int x, int y) { return std::max(x - y, 0); });
}

Color& Color::Modulate(const Color& c) {
    // Most of the tree is tinted white, which leaves every channel as it is.
    if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return *this;
    return Combine(*this, c, [](int x, int y) { return x * y / 255; });
}

Color Color::operator*(float f) const {
    return Scaled(*this, f, [](float value) { return std::round(value); });
}

}  // namespace Engine
