#pragma once
// The relative luminance of an sRGB colour (0xRRGGBB) and the contrast ratio of two, as the
// web's accessibility guidelines define them: 4.5 is their least for small text.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace test {

inline double Luminance(uint32_t rgb) {
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int channel = 0; channel < 3; ++channel) {
        const double c = static_cast<double>((rgb >> (16 - 8 * channel)) & 0xFF) / 255.0;
        sum += weights[channel] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

inline double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kLeastTextContrast = 4.5;

}  // namespace test
