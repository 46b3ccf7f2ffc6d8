// The main menu's backdrop as the game decodes it: two equal 1024-pixel periods side by side that
// the menu scrolls through and starts again, so wherever the view stands it meets no seam, and
// no sun of its own, which a view's edges would cut in two (the menu's sun stands still).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/image/png_image.h"
#include "tests/image/image_support.h"

namespace {

constexpr int kPeriod = 1024, kHeight = 768;

class MenuBackground : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(image_.LoadFile(WAYFORGE_SOURCE_DIR "/assets/res/images/interface/menu_background.png"), 0);
        ASSERT_EQ(image_.GetWidth(), 2 * kPeriod);
        ASSERT_EQ(image_.GetHeight(), kHeight);
        int copied = -1;
        pixels_ = imgtest::AsRgba(image_, &copied);
        ASSERT_EQ(copied, 0);
    }
    const uint8_t* At(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * 2 * kPeriod + x) * 4]; }
    // Whether two pixels differ as a line or an outline stands out from what lies beside it.
    bool Differ(int x0, int x1, int y) const {
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(int{At(x0, y)[channel]} - int{At(x1, y)[channel]}) > 40) return true;
        return false;
    }

    cPNGImage image_;
    imgtest::Bytes pixels_;
};

TEST_F(MenuBackground, ItsTwoPeriodsAreEqual) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kPeriod; ++x)
            ASSERT_FALSE(Differ(x, x + kPeriod, y)) << "(" << x << ", " << y << ")";
}

// Beside and across the edges where one period meets the next, neighbouring columns differ
// only where a sloping hill line crosses a row; an outline down an edge would differ from the
// column beside it in hundreds of rows.
TEST_F(MenuBackground, ItsHillLinesMeetAtTheTileEdgeWithNoSeam) {
    for (const auto& [left, right] :
         {std::pair{kPeriod - 2, kPeriod - 1}, std::pair{kPeriod - 1, kPeriod},
          std::pair{kPeriod, kPeriod + 1}, std::pair{2 * kPeriod - 2, 2 * kPeriod - 1},
          std::pair{2 * kPeriod - 1, 0}, std::pair{0, 1}}) {
        int rows = 0;
        for (int y = 0; y < kHeight; ++y) rows += Differ(left, right, y) ? 1 : 0;
        EXPECT_LE(rows, 6) << "between columns " << left << " and " << right;
    }
}

TEST_F(MenuBackground, ItHoldsNoSun) {
    // The sun's two tones (tools/make_interface_images.py).
    constexpr uint32_t kSunTones[] = {0xFFD870, 0xFFE8A0};
    int sun = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kPeriod; ++x) {
            const uint32_t rgb = (uint32_t{At(x, y)[0]} << 16) | (uint32_t{At(x, y)[1]} << 8) | At(x, y)[2];
            for (uint32_t tone : kSunTones) sun += rgb == tone ? 1 : 0;
        }
    EXPECT_EQ(sun, 0);
}

}  // namespace
