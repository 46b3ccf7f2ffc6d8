/*
 * Pins down the colour type's packed word and its clamped per-channel arithmetic, comparing whole
 * colours so that one wrong channel fails a case.
 */
#include "src/engine/color.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;

TEST(Color, TheWordIsAlphaRedGreenBlue) {
    const Color color = Color::FromArgb(0x80FF4010);
    EXPECT_EQ(color, Color(0xFF, 0x40, 0x10, 0x80));
    EXPECT_EQ(color.ToArgb(), 0x80FF4010u);
    EXPECT_EQ(Color().ToArgb(), 0xFFFFFFFFu);
}

TEST(Color, ArithmeticSaturatesPerChannel) {
    struct Case {
        const char* what;
        Color result;
        Color expected;
    };
    const Color c200(200, 200, 200, 200), c100(100, 100, 100, 100), c50(50, 50, 50, 50);
    // Compound scaling drops the fraction while the binary operator rounds: 100 * 0.506 is 50.6,
    // which gives 50 with *= and 51 with *. The left operands are wrapped in Color(...) because
    // the compound operators change their operand and the named colours are const.
    const Case cases[] = {
        {"200 + 100", Color(c200) += c100, Color(255, 255, 255, 255)},
        {"50 - 100", Color(c50) -= c100, Color(0, 0, 0, 0)},
        {"200 *= 2", Color(c200) *= 2.0f, Color(255, 255, 255, 255)},
        {"100 *= 0.506 truncates", Color(c100) *= 0.506f, Color(50, 50, 50, 50)},
        {"100 * 0.506 rounds", c100 * 0.506f, Color(51, 51, 51, 51)},
        {"200 * 2", c200 * 2.0f, Color(255, 255, 255, 255)},
        {"50 *= -1", Color(c50) *= -1.0f, Color(0, 0, 0, 0)},
        {"channels stay apart", Color(10, 20, 250, 0) += Color(1, 2, 10, 255), Color(11, 22, 255, 255)},
        {"modulate truncates", Color::FromArgb(0x80FF0000).Modulate(Color(100, 255, 3, 255)),
         Color(100, 0, 0, 128)},
        {"white modulates nothing", Color(7, 8, 9, 10).Modulate(Color()), Color(7, 8, 9, 10)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.ToArgb(), c.expected.ToArgb()) << c.what;
}

}  // namespace
