// Sample levels on the offscreen OpenGL context, played in 16 ms steps: the fifth level's clock
// is drawn as a frosty clock and shows the row that says for how long it stops the time, the third
// level's boat house, which takes no order, draws no offer icon over it, and at each boat crossing
// the boat is drawn on water beside its flag, a pennant on a pole. With $WAYFORGE_E2E_SHOTS set
// each crossing's level is kept as crossing_<mode folder>_<level>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/render/renderer.h"
#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/kept_shot.h"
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
    GameScreen& Open(const std::string& path, Game::EGameMode mode = Game::EGameMode::NORMAL) {
        GetCurrentProfile()->mode = mode;
        if (level_ != nullptr) {
            level_.reset();  // its renderer goes with it
            EXPECT_EQ(grInit(kWidth, kHeight, 32, 0, 1, window_.Get()), 0);
        }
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

    // The level's objects of the kind that are shown.
    std::vector<Game::GridObject*> Shown(const std::string& kind) const {
        std::vector<Game::GridObject*> found;
        Game::Grid& grid = *level_->Screen()->grid_;
        for (int i = 0; i < grid.GetChildCount(); ++i)
            if (auto* object = mflect::object_as<Game::GridObject>(grid.GetChild(i));
                object != nullptr && object->IsVisible() && object->TemplateName == kind)
                found.push_back(object);
        return found;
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

// The levels with a boat crossing: a boat over a river and its flag.
const struct Crossing {
    const char* level;
    Game::EGameMode mode;
} kCrossings[] = {{"res/json/levels_easy/level1_01.json", Game::EGameMode::EASY},
                  {"res/json/levels/level1_03.json", Game::EGameMode::NORMAL},
                  {"res/json/levels_hard/level1_04.json", Game::EGameMode::HARD}};

// The colours of the crossing's flag (tools/make_object_pictures.py): its pennant and its pole.
constexpr uint32_t kPennant = 0x3C78D8, kPole = 0x7A4E2A;

// The flag is the crossing's own picture, not the building slot's: drawn taller than wide and
// reaching above its cell, a blue pennant on a wooden pole.
TEST_F(SampleObjectPixels, EachCrossingsFlagIsDrawnAsAPennantOnAPole) {
    for (const Crossing& crossing : kCrossings) {
        SCOPED_TRACE(crossing.level);
        Open(crossing.level, crossing.mode);
        const std::vector<Game::GridObject*> flags = Shown("Boat_flag");
        ASSERT_EQ(flags.size(), 1u);
        const test::ChangedBox area = DrawnArea(*flags.front());
        ASSERT_FALSE(area.Empty());
        const int width = area.right - area.left + 1, height = area.bottom - area.top + 1;
        EXPECT_GE(2 * height, 3 * width) << "drawn " << width << " x " << height << ", no pole's shape";
        EXPECT_LT(area.top, static_cast<int>(flags.front()->GetPosition().y) - 8)
            << "nothing rises over its cell";
        const test::BackBufferPixels frame = Frame();
        EXPECT_GE(CountNear(frame, area, kPennant), 8) << "no blue pennant";
        EXPECT_GE(CountNear(frame, area, kPole), 12) << "no wooden pole";
    }
}

// Water, caustics and all: much bluer than the grass, the road and the cliffs.
bool LooksLikeWater(uint32_t pixel) {
    const int red = static_cast<int>(pixel >> 16), blue = static_cast<int>(pixel & 0xFF);
    return blue >= red + 24;
}

// The boat lies on the river: where it is drawn, the level shows water under it.
TEST_F(SampleObjectPixels, EachCrossingsBoatIsDrawnOnWater) {
    for (const Crossing& crossing : kCrossings) {
        SCOPED_TRACE(crossing.level);
        Open(crossing.level, crossing.mode);
        const std::filesystem::path file(crossing.level);
        test::KeepShot(Frame(), kWidth, kHeight,
                       "crossing_" + file.parent_path().filename().string() + "_" + file.stem().string());
        const std::vector<Game::GridObject*> boats = Shown("Boat");
        EXPECT_FALSE(boats.empty());
        for (Game::GridObject* boat : boats) {
            const test::ChangedBox area = DrawnArea(*boat);
            ASSERT_FALSE(area.Empty()) << boat->UniqueName;
            boat->SetVisible(false);
            const test::BackBufferPixels under = Frame();
            boat->SetVisible(true);
            int water = 0, all = 0;
            for (int y = area.top; y <= area.bottom; ++y)
                for (int x = area.left; x <= area.right; ++x, ++all) water += LooksLikeWater(under.Rgb(x, y));
            EXPECT_GE(water * 10, all * 9)
                << water << " of the " << all << " pixels under " << boat->UniqueName << " look like water";
        }
    }
}

}  // namespace
