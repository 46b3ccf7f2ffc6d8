#pragma once
// A level (the easy mode's first unless the test names another before SetUp) drawn on the
// offscreen OpenGL context at the logical width the test's parameter gives, with the briefing
// pressed away and the level playing. Frames are drawn without an update, so two of them differ
// only by what the test changed in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/ui/ui_entry.h"
#include "engine/media/render/renderer.h"
#include "src/engine/distortion_mesh.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/level_harness.h"
#include "tests/support/offscreen_window.h"

namespace test {

class LevelPixels : public testing::TestWithParam<int> {
protected:
    static constexpr int kHeight = 768;
    static constexpr Deku2D::Vector2 kGround{500.0f, 700.0f};

    void SetUp() override {
        VirtualScreenWidth = GetParam();
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(VirtualScreenWidth, kHeight, 32, 0, 1, window_.Get()), 0);
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->mode = mode;
        level = std::make_unique<LevelHarness>(levelPath, true);
        screen = level->Screen();
        ASSERT_NE(screen, nullptr);
        level->CloseBriefing();
        screen->state_ = GameScreen::Playing;
        level->MoveTo(kGround);
    }
    void TearDown() override {
        level.reset();
        *GetCurrentProfile() = Profile{};
        for (auto& table : LevelRestrictionsCache) table.clear();
        VirtualScreenWidth = 1024;
    }

    // The scene as it stands, drawn without an update; the primitives it took.
    int Draw(BackBufferPixels& pixels) {
        EXPECT_TRUE(grBeginFrame());
        RootWindow->Render();
        grEndScene();
        const int primitives = grGetStats().primitives;
        pixels.Read();
        grPresent();
        return primitives;
    }
    // The pixels the hover tooltip changes in the scene: drawn with it and with it hidden.
    int HoverTooltipPixels() {
        BackBufferPixels shown, hidden;
        Draw(shown);
        const bool visible = screen->hoverTooltip_->Visible;
        screen->hoverTooltip_->SetVisible(false);
        Draw(hidden);
        screen->hoverTooltip_->SetVisible(visible);
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < VirtualScreenWidth; ++x)
                changed += Differ(shown.Rgb(x, y), hidden.Rgb(x, y)) ? 1 : 0;
        return changed;
    }
    // The pointer moved onto the object from empty ground, as the player moves it.
    void Hover(Game::GridObject& object) {
        level->MoveTo(kGround);
        object.ComputeWorldState(object.GetRenderState(), object.GetParent()->GetRenderState());
        level->MoveTo(LevelHarness::HitPoint(object));
    }
    // A left click where the pointer is, without moving it.
    static void Click() {
        uiForwardMessage(LevelHarness::kKeyDown, LevelHarness::kLeftButton, 0);
        uiForwardMessage(LevelHarness::kKeyUp, LevelHarness::kLeftButton, 0);
    }
    // The refusal cross standing in the top layer, null when none.
    Engine::Actor* Cross() const {
        Engine::Actor* top = screen->GetTop();
        for (int i = 0; i < top->GetChildCount(); ++i) {
            Engine::Actor* holder = top->GetChild(i);
            if (holder->GetChildCount() == 1 && dynamic_cast<Engine::DistortionMesh*>(holder->GetChild(0)))
                return holder;
        }
        return nullptr;
    }
    // Two pixels differ by more than a decoder's or a blend's rounding.
    static bool Differ(uint32_t first, uint32_t second, int tolerance = 6) {
        for (const int shift : {16, 8, 0}) {
            const int a = static_cast<int>((first >> shift) & 0xFF),
                      b = static_cast<int>((second >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance) return true;
        }
        return false;
    }

    std::string levelPath = "res/json/levels_easy/level1_01.json";
    Game::EGameMode mode = Game::EGameMode::EASY;
    std::unique_ptr<LevelHarness> level;
    GameScreen* screen = nullptr;

private:
    OffscreenWindow window_{GetParam(), kHeight};
};

}  // namespace test
