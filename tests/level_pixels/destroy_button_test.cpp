// The HUD's "Destroy" button as drawn on the hard mode's fourth level, the first that has it:
// pressed for as long as the demolition mode is on, wherever the pointer goes, and back to its
// own hover rules once the mode ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/engine/button.h"
#include "src/level/hud/hud.h"
#include "tests/level_pixels/level_pixels.h"

namespace {

constexpr int kEsc = 27;

class DestroyButton : public test::LevelPixels {
protected:
    void SetUp() override {
        levelPath = "res/json/levels_hard/level1_04.json";
        mode = Game::EGameMode::HARD;
        LevelPixels::SetUp();
        destroy = screen->hud_->destroyButton_;
        ASSERT_NE(destroy, nullptr);
        level->Step();  // the button's place on screen
    }

    // The button's pixels: its hit box where the last drawing pass put it, drawn as the scene
    // stands.
    std::vector<uint32_t> Look() {
        test::BackBufferPixels pixels;
        Draw(pixels);
        const Engine::RenderState& state = destroy->GetRenderState();
        const Engine::Box box = destroy->GetHitBox();
        std::vector<uint32_t> look;
        for (int y = static_cast<int>(state.Position.y + box.Min.y); y < state.Position.y + box.Max.y; ++y)
            for (int x = static_cast<int>(state.Position.x + box.Min.x); x < state.Position.x + box.Max.x;
                 ++x)
                look.push_back(pixels.Rgb(x, y));
        return look;
    }
    // The number of the button's pixels that differ between two looks.
    static int Apart(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second) {
        int apart = 0;
        for (size_t i = 0; i < first.size() && i < second.size(); ++i) apart += Differ(first[i], second[i]);
        return apart;
    }
    void PointAtButton() { level->MoveTo(test::LevelHarness::HitPoint(*destroy)); }
    // A click on the button after a pause long enough not to make a double click.
    void PressButton() {
        level->Step(60);
        PointAtButton();
        Click();
    }
    static void Key(int key) {
        uiForwardMessage(test::LevelHarness::kKeyDown, static_cast<uintptr_t>(key), 0);
        uiForwardMessage(test::LevelHarness::kKeyUp, static_cast<uintptr_t>(key), 0);
    }

    Engine::Button* destroy = nullptr;
};

TEST_P(DestroyButton, StaysPressedWhileTheModeIsOnAndLooksNormalOnceItEnds) {
    const std::vector<uint32_t> normal = Look();
    PointAtButton();
    const std::vector<uint32_t> hovered = Look();
    ASSERT_GT(Apart(hovered, normal), 0) << "the hover look is the normal one";
    const struct {
        const char* what;
        std::function<void()> end;
    } endings[] = {{"the right button",
                    [&] {
                        level->MoveTo(kGround);
                        Key(test::LevelHarness::kRightButton);
                    }},
                   {"Esc",
                    [&] {
                        level->MoveTo(kGround);
                        Key(kEsc);
                    }},
                   {"a blast",
                    [&] {
                        Game::GridObject* farm = level->Find("Farm_1");
                        ASSERT_NE(farm, nullptr);
                        Hover(*farm);
                        ASSERT_TRUE(screen->hoverCanDemolish_);
                        Click();
                    }},
                   // The level opened again starts with the mode off.
                   {"a restart of the level", [&] {
                        TearDown();
                        SetUp();
                    }}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        PressButton();
        ASSERT_TRUE(GameScreen::demolitionMode_);
        const std::vector<uint32_t> pressed = Look();
        ASSERT_GT(Apart(pressed, normal), 0) << "the pressed look is the normal one";
        ASSERT_GT(Apart(pressed, hovered), 0) << "the pressed look is the hover one";
        level->MoveTo(kGround);
        EXPECT_EQ(Apart(Look(), pressed), 0) << "pixels of the button off its pressed look, the pointer away";
        PointAtButton();
        EXPECT_EQ(Apart(Look(), pressed), 0) << "pixels of the button off its pressed look, the pointer back";
        level->MoveTo(kGround);
        EXPECT_EQ(Apart(Look(), pressed), 0)
            << "pixels of the button off its pressed look, the pointer away again";

        ending.end();
        EXPECT_FALSE(GameScreen::demolitionMode_);
        level->MoveTo(kGround);
        EXPECT_EQ(Apart(Look(), normal), 0) << "pixels of the button off its normal look";
        // The button's hover rules are its own again.
        PointAtButton();
        EXPECT_EQ(Apart(Look(), hovered), 0) << "pixels of the button off its hover look";
        level->MoveTo(kGround);
        EXPECT_EQ(Apart(Look(), normal), 0) << "pixels of the button off its normal look, the pointer away";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, DestroyButton, testing::Values(1366, 1024));

}  // namespace
