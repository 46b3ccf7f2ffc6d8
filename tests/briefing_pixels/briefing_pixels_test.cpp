// The briefing drawn on the offscreen OpenGL context over a white level: the spotlight's clear
// rectangle and the darkened rest, and the master's scroll opened half way.
#include <gtest/gtest.h>

#include "engine/media/render/renderer.h"
#include "src/shell/game_context.h"
#include "src/shell/level_start_screen.h"
#include "src/shell/profile.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

struct LevelStartScreenProbe {
    static float& MasterWidth(LevelStartScreen& briefing) { return briefing.master_.width; }
};

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kParchment = 0xE8D4A0;
// The spotlight's clear rectangle: the ray picture (296 x 590) less its one-pixel frame.
const Deku2D::Vector2 kRay{300.0f, 100.0f};

class BriefingPixels : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
        Game::LevelSettings settings;
        briefing_ = std::make_unique<LevelStartScreen>(0, settings, kRay, settings.Avatar, [] {});
        // Past the fade from black and the first scroll's opening.
        for (int i = 0; i < 40; ++i) briefing_->Update(16);
    }
    void TearDown() override {
        briefing_.reset();
        grDone(false);
        *GetCurrentProfile() = Profile{};
    }
    void Draw() {
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(grBeginFrame());
            grFillRect(0, 0, 1024, 768, 0xFFFFFFFF);
            briefing_->Render();
            grEndScene();
            backBuffer_.Read();
            grPresent();
        }
    }

    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
    std::unique_ptr<LevelStartScreen> briefing_;
};

uint32_t Red(uint32_t rgb) {
    return rgb >> 16;
}

// The frame's dark pixel, stretched with the texture filter, shades the rest by 40 to 70 percent.
TEST_F(BriefingPixels, TheSpotlightLeavesTheRayClearAndDarkensTheRest) {
    Draw();
    EXPECT_EQ(backBuffer_.Rgb(450, 600), kWhite) << "inside the ray";
    for (const auto& [x, y] :
         {std::pair{900, 600}, std::pair{100, 720}, std::pair{290, 400}, std::pair{610, 400}})
        EXPECT_LT(Red(backBuffer_.Rgb(x, y)), 0xC0u) << x << "," << y << " outside the ray";
}

TEST_F(BriefingPixels, TheHalfOpenMasterScrollShowsTheLeftHalfOfItsPicture) {
    LevelStartScreenProbe::MasterWidth(*briefing_) = 256.0f;
    Draw();
    // The master's scroll stands at (40, 40); its strip's parchment band runs across its middle.
    EXPECT_EQ(backBuffer_.Rgb(40 + 100, 40 + 64), kParchment) << "the open half";
    EXPECT_EQ(backBuffer_.Rgb(40 + 400, 40 + 64), kWhite) << "the rolled-up half shows the level";
}

}  // namespace
