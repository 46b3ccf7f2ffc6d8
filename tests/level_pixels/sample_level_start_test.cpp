// The start of every sample level on the offscreen OpenGL context: the camp shows one face per
// worker resting in it from the first frame, and the money count, which every HUD shows, is
// drawn black with a tooltip that speaks of no full store.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/camp.h"
#include "src/level/hud/hud.h"
#include "src/widgets/tooltip.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/level_harness.h"
#include "tests/support/offscreen_window.h"

namespace {

constexpr int kWidth = 1366, kHeight = 768;
constexpr int kMoney = 3;
const char* const kSampleLevels[] = {
    "res/json/levels/level1_01.json",      "res/json/levels/level1_02.json",
    "res/json/levels/level1_03.json",      "res/json/levels/level1_04.json",
    "res/json/levels/level1_05.json",      "res/json/levels/level2_01.json",
    "res/json/levels_easy/level1_01.json", "res/json/levels_hard/level1_01.json",
    "res/json/levels_hard/level1_04.json", "res/json/levels_relax/level1_01.json"};

class SampleLevelStart : public testing::Test {
protected:
    void TearDown() override {
        level_.reset();
        VirtualScreenWidth = 1024;
    }

    // The level opened on the offscreen context, nothing updated or drawn yet.
    GameScreen* Open(const std::string& path) {
        level_.reset();  // its renderer goes with it
        VirtualScreenWidth = kWidth;
        EXPECT_EQ(grInit(kWidth, kHeight, 32, 0, 1, window_.Get()), 0);
        level_ = std::make_unique<test::LevelHarness>(path, true);
        return level_->Screen();
    }
    // The scene as it stands, drawn without an update.
    test::BackBufferPixels Draw() const {
        test::BackBufferPixels pixels;
        EXPECT_TRUE(grBeginFrame());
        RootWindow->Render();
        grEndScene();
        pixels.Read();
        grPresent();
        return pixels;
    }
    // Whether the frame changes when the actor is hidden: whether it shows.
    bool Shows(Engine::Actor& actor) const {
        const test::BackBufferPixels shown = Draw();
        const bool visible = actor.IsVisible();
        actor.SetVisible(false);
        const test::BackBufferPixels hidden = Draw();
        actor.SetVisible(visible);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (shown.Rgb(x, y) != hidden.Rgb(x, y)) return true;
        return false;
    }

    test::OffscreenWindow window_{kWidth, kHeight};
    std::unique_ptr<test::LevelHarness> level_;
};

TEST_F(SampleLevelStart, TheCampShowsOneFacePerRestingWorkerFromTheFirstFrame) {
    for (const char* path : kSampleLevels) {
        GameScreen* screen = Open(path);
        ASSERT_NE(screen, nullptr) << path;
        ASSERT_NE(screen->camp_, nullptr) << path;
        const int resting = screen->campFreeWorkers_;
        ASSERT_GT(resting, 0) << path;
        ASSERT_LT(resting, 5) << path << ": a level whose camp shows every face tells nothing";
        Engine::Actor* faces[5];
        for (int n = 1; n <= 5; ++n) {
            faces[n - 1] = screen->camp_->GetVisual()->FindChild("Face_0" + std::to_string(n), true);
            ASSERT_NE(faces[n - 1], nullptr) << path << " face " << n;
            EXPECT_EQ(faces[n - 1]->IsVisible(), n <= resting) << path << ": face " << n << " of " << resting;
        }
        // Drawn once the briefing is pressed away; nobody has left the camp yet.
        level_->CloseBriefing();
        ASSERT_EQ(screen->campFreeWorkers_, resting) << path;
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(Shows(*faces[n - 1]), n <= resting) << path << ": face " << n << " of " << resting;
    }
}

TEST_F(SampleLevelStart, TheMoneyCountIsDrawnBlackAndItsTooltipSpeaksOfNoFullStore) {
    for (const char* path : kSampleLevels) {
        GameScreen* screen = Open(path);
        ASSERT_NE(screen, nullptr) << path;
        level_->CloseBriefing();
        level_->Step();
        Game::HUD& hud = *screen->hud_;
        Engine::TextActor& count = *hud.resourceCounts_[kMoney];
        ASSERT_TRUE(hud.resourceGroups_[kMoney]->IsVisible()) << path;
        EXPECT_EQ(count.Color.ToArgb(), 0xFF000000u) << path << " shows " << count.GetText();
        // The count's letters: where the frame changes without it. None of them is red.
        const test::BackBufferPixels shown = Draw();
        count.SetVisible(false);
        const test::BackBufferPixels hidden = Draw();
        count.SetVisible(true);
        int letters = 0, red = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t pixel = shown.Rgb(x, y);
                if (pixel == hidden.Rgb(x, y)) continue;
                ++letters;
                const int r = static_cast<int>(pixel >> 16), g = static_cast<int>((pixel >> 8) & 0xFF);
                if (r > g + 64) ++red;
            }
        EXPECT_GT(letters, 10) << path;
        EXPECT_EQ(red, 0) << path << ": the money count " << count.GetText() << " is drawn red";
        screen->FillHudResourceTooltip(hud.hudTooltip_, kMoney);
        const std::string full = Localize("HUD_TOOLTIP_MAXIMUM_REACHED");
        for (Engine::Actor* item : hud.hudTooltip_->GetItems()) {
            if (auto* text = mflect::object_as<Engine::TextActor>(item)) {
                EXPECT_NE(text->GetDisplayText(), full) << path;
            }
        }
        EXPECT_EQ(hud.hudTooltip_->GetRowCount(), 0) << path << ": the tooltip has rows under its title";
    }
}

}  // namespace
