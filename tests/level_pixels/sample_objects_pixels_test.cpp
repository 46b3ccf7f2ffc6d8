// Sample levels on the offscreen OpenGL context, played in 16 ms steps: the fifth level's clock
// is drawn as a frosty clock and shows the row that says for how long it stops the time, and the third
// level's boat house, which takes no order, draws no offer icon over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/media/render/renderer.h"
#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/building.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/level_harness.h"
#include "tests/support/offscreen_window.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class SampleObjectPixels : public ::testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(kWidth, kHeight, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override {
        level_.reset();
        *GetCurrentProfile() = Profile{};
    }
    GameScreen& Open(const std::string& path) {
        level_ = std::make_unique<test::LevelHarness>(path, true);
        EXPECT_NE(level_->Screen(), nullptr) << path;
        level_->CloseBriefing();
        return *level_->Screen();
    }
    // The scene as it stands, drawn without an update.
    static test::BackBufferPixels Frame() {
        test::BackBufferPixels pixels;
        test::DrawFrameOverBlack(pixels, [] { RootWindow->Render(); });
        return pixels;
    }
    // Where hiding the actor alone changes the frame.
    static test::ChangedBox DrawnArea(Engine::Actor& actor) {
        const test::BackBufferPixels shown = Frame();
        actor.SetVisible(false);
        const test::ChangedBox area = test::ChangedBetween(shown, Frame(), kWidth, kHeight);
        actor.SetVisible(true);
        return area;
    }

    // The fifth level's clock, once its farm has made it.
    Game::GridObject* FifthLevelsClock() {
        GameScreen& screen = Open("res/json/levels/level1_05.json");
        Game::GridObject* farm = level_->Find("ClockFarm_1");
        EXPECT_NE(farm, nullptr);
        Game::GridObject* clock = nullptr;
        EXPECT_TRUE(level_->StepUntil(
            [&] {
                for (const auto& [building, product] : screen.productions_)
                    if (building == farm) clock = product;
                return clock != nullptr;
            },
            60 * 10, "the clock"));
        level_->Step();
        return clock;
    }

    test::OffscreenWindow window_{kWidth, kHeight};
    std::unique_ptr<test::LevelHarness> level_;
};

// The colours of the clock bonus's frosty clock (tools/icons.py), which the tutorial shows too.
constexpr uint32_t kClockFace = 0xFFF8E0, kFrost = 0xA8D0F0;

// How many pixels of the area are the colour, give or take the blending's rounding.
int CountNear(const test::BackBufferPixels& frame, const test::ChangedBox& area, uint32_t colour) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            const uint32_t pixel = frame.Rgb(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                        static_cast<int>((colour >> shift) & 0xFF)) <= 8;
            count += near;
        }
    return count;
}

// The farm's clock looks like the frosty clock the tutorial tells of, not like a coin: its
// face and its frost are drawn.
TEST_F(SampleObjectPixels, TheFifthLevelsClockIsDrawnAsTheTutorialsFrostyClock) {
    Game::GridObject* clock = FifthLevelsClock();
    ASSERT_NE(clock, nullptr);
    const test::ChangedBox area = DrawnArea(*clock);
    ASSERT_FALSE(area.Empty());
    const test::BackBufferPixels frame = Frame();
    EXPECT_GE(CountNear(frame, area, kClockFace), 12) << "no clock face";
    EXPECT_GE(CountNear(frame, area, kFrost), 6) << "no frost round the clock";
}

TEST_F(SampleObjectPixels, TheFifthLevelsClockShowsForHowLongItStopsTheTime) {
    Game::GridObject* clock = FifthLevelsClock();
    ASSERT_NE(clock, nullptr);
    GameScreen& screen = *level_->Screen();
    level_->MoveTo(test::LevelHarness::HitPoint(*clock));
    level_->Step(30);  // the tooltip's fade
    ASSERT_TRUE(screen.hoverTooltip_->Visible);
    Engine::TextActor* row = nullptr;
    for (Engine::Actor* item : screen.hoverTooltip_->GetItems())
        if (auto* text = mflect::object_as<Engine::TextActor>(item);
            text != nullptr && text->GetText() == Localize("TOOLTIP_BONUS_CLOCK"))
            row = text;
    ASSERT_NE(row, nullptr);
    const std::string seconds =
        std::to_string(static_cast<int>(screen.gameSettings_.BonusSettings.Clock.Duration)) + " s";
    EXPECT_NE(row->GetDisplayText().find(seconds), std::string::npos) << row->GetDisplayText();
    EXPECT_FALSE(DrawnArea(*row).Empty()) << "the clock's row is not drawn";
}

TEST_F(SampleObjectPixels, TheThirdLevelsBoatHouseDrawsNoOfferIcon) {
    Open("res/json/levels/level1_03.json");
    auto* station = mflect::object_as<Game::Building>(level_->Find("Boat1"));
    ASSERT_NE(station, nullptr);
    level_->Step(30);
    // Its own picture is drawn; its icon and button, hidden or not, leave the frame as it is.
    EXPECT_FALSE(DrawnArea(*station).Empty());
    EXPECT_TRUE(DrawnArea(*station->GetIcon()).Empty()) << "an offer icon stands over the boat house";
    EXPECT_TRUE(DrawnArea(*station->GetButton()).Empty());
}

}  // namespace
