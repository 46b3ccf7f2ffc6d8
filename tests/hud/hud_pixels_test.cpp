// The HUD's strip drawn on the offscreen OpenGL context: across a wide screen with its wings,
// and centred on a narrow one without them.
#include <gtest/gtest.h>

#include "engine/media/render/renderer.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

namespace {

// The faces of the strip's and the wings' pictures (tools/make_interface_images.py).
constexpr uint32_t kStrip = 0x6B4A2B, kWing = 0xB08040;

struct Probe {
    int x, y;
    uint32_t colour;
};

class HudPixels : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        VirtualScreenWidth = GetParam();
        GameScreen::levelNumber_ = 10;
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(VirtualScreenWidth, 768, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override {
        grDone(false);
        VirtualScreenWidth = 1024;
    }

    test::OffscreenWindow window_{GetParam(), 768};
    test::BackBufferPixels backBuffer_;
};

TEST_P(HudPixels, TheStripSpansTheScreenWithWingsOnlyWhenWide) {
    Game::HUD hud(11);
    hud.Build({});
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, VirtualScreenWidth, 768, 0xFF000000);
    hud.Render();
    grEndScene();
    backBuffer_.Read();
    grPresent();
    const bool wide = VirtualScreenWidth > 1024;
    EXPECT_EQ(hud.wingLeft_->IsVisible(), wide);
    const Probe probes[] = {
        // The left wing stands at 34..184 of the 1366-pixel design: 34 - 171 on a narrow screen.
        {100, 50, wide ? kWing : kStrip},     {5, 50, kStrip},
        {1300, 50, wide ? kWing : 0u},  // past the narrow screen's edge nothing is drawn
        {VirtualScreenWidth - 5, 50, kStrip}, {VirtualScreenWidth / 2, 100, 0u},  // below the strip
    };
    for (const Probe& p : probes) {
        if (p.x >= VirtualScreenWidth) continue;
        EXPECT_EQ(backBuffer_.Rgb(p.x, p.y), p.colour)
            << p.x << "," << p.y << " width " << VirtualScreenWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, HudPixels, testing::Values(1366, 1024));

}  // namespace
