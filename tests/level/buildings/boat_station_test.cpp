// The boat houses of the sample levels, played in 16 ms steps as a player plays them: the third
// level's is built, keeps the boat and takes no order while the boat carries workers over the
// river; the easy level's is damaged, and a worker's repair makes it the built one. No station
// of the sample levels, boat house or balloon station, stays damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/building.h"
#include "src/grid/workman.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/level/sample_levels.h"
#include "tests/support/level_harness.h"

namespace {

constexpr int kBoat = 16;

std::vector<std::string> TooltipTexts(const GameScreen& screen) {
    std::vector<std::string> texts;
    for (Engine::Actor* item : screen.hoverTooltip_->GetItems())
        if (auto* text = mflect::object_as<Engine::TextActor>(item)) texts.push_back(text->GetText());
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& key) {
    return std::find(texts.begin(), texts.end(), Localize(key)) != texts.end();
}

class BoatStation : public ::testing::Test {
protected:
    void TearDown() override { *GetCurrentProfile() = Profile{}; }
    // The station's tooltip texts as the pointer over it shows them.
    static std::vector<std::string> Hovered(test::LevelHarness& level, Game::GridObject& station) {
        level.MoveTo({0.0f, 0.0f});
        level.Step();
        level.MoveTo(test::LevelHarness::HitPoint(station));
        EXPECT_TRUE(level.Screen()->hoverTooltip_->Visible);
        return TooltipTexts(*level.Screen());
    }
};

TEST_F(BoatStation, TheThirdLevelsStationKeepsTheBoatAndTakesNoOrder) {
    *GetCurrentProfile() = Profile{};
    test::LevelHarness level("res/json/levels/level1_03.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    auto* station = mflect::object_as<Game::Building>(level.Find("Boat1"));
    ASSERT_NE(station, nullptr);
    level.Step();

    const std::vector<std::string> texts = Hovered(level, *station);
    EXPECT_TRUE(Holds(texts, "INFO_TOOLTIP_BOATSTATION"));
    EXPECT_FALSE(Holds(texts, "TOOLTIP_DAMAGED"));
    EXPECT_FALSE(station->GetIcon()->IsVisible()) << "the station asks for no work";

    const int resting = screen->campFreeWorkers_;
    level.Click(test::LevelHarness::HitPoint(*station));
    level.Step(60);
    EXPECT_TRUE(screen->units_.empty()) << "a worker set off for the station";
    EXPECT_EQ(screen->campFreeWorkers_, resting);

    // A tree on the far bank: its worker crosses in the boat.
    Game::GridObject* tree = level.Find("Tree_1");
    ASSERT_NE(tree, nullptr);
    level.Click(test::LevelHarness::HitPoint(*tree));
    ASSERT_EQ(screen->units_.size(), 1u);
    Game::Workman* rower = screen->units_.front();
    EXPECT_TRUE(level.StepUntil([&] { return rower->GetAction() == kBoat; }, 60 * 30, "the crossing"));
    EXPECT_TRUE(
        level.StepUntil([&] { return screen->grid_->IndexOf(tree) < 0; }, 60 * 60, "the felled tree"));
    EXPECT_FALSE(Holds(Hovered(level, *station), "TOOLTIP_DAMAGED"));
}

TEST_F(BoatStation, TheEasyLevelsDamagedStationIsRepairedIntoTheBuiltOne) {
    *GetCurrentProfile() = Profile{};
    GetCurrentProfile()->mode = Game::EGameMode::EASY;
    test::LevelHarness level("res/json/levels_easy/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    Game::GridObject* damaged = level.Find("Boat1");
    ASSERT_NE(damaged, nullptr);
    level.Step();
    EXPECT_TRUE(Holds(Hovered(level, *damaged), "TOOLTIP_DAMAGED"));
    EXPECT_TRUE(damaged->GetIcon()->IsVisible()) << "the place to repair shows its icon";

    level.Click(test::LevelHarness::HitPoint(*damaged));
    ASSERT_EQ(screen->units_.size(), 1u);
    ASSERT_TRUE(level.StepUntil([&] { return level.Find("Boat1") != damaged; }, 60 * 60, "the repair"));
    auto* built = mflect::object_as<Game::Building>(level.Find("Boat1"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), "Built");
    EXPECT_TRUE(built->IsAHouseKind);
    level.Step();
    const std::vector<std::string> texts = Hovered(level, *built);
    EXPECT_TRUE(Holds(texts, "INFO_TOOLTIP_BOATSTATION"));
    EXPECT_FALSE(Holds(texts, "TOOLTIP_DAMAGED"));
    EXPECT_FALSE(built->GetIcon()->IsVisible());
    EXPECT_TRUE(level.Find("boat_10")->IsVisible());
}

// A station that says it is damaged takes the repair order its tooltip offers, and the worker's
// repair makes it one that no longer says so.
TEST_F(BoatStation, EveryStationOfTheSampleLevelsIsBuiltOrRepairedByItsOrder) {
    int stations = 0;
    for (const std::string& file : test::SampleLevelFiles()) {
        SCOPED_TRACE(file);
        *GetCurrentProfile() = Profile{};
        test::LevelHarness level(file);
        GameScreen* screen = level.Screen();
        ASSERT_NE(screen, nullptr);
        level.CloseBriefing();
        level.Step();
        for (Game::Building* station : std::vector<Game::Building*>(screen->buildings_)) {
            if (station->TemplateName != "Boatstation" && station->TemplateName != "Boatstation_baloon")
                continue;
            ++stations;
            const std::string name = station->UniqueName;
            if (!Holds(Hovered(level, *station), "TOOLTIP_DAMAGED")) continue;
            level.Click(test::LevelHarness::HitPoint(*station));
            ASSERT_TRUE(level.StepUntil([&] { return level.Find(name) != station; }, 60 * 60,
                                        "the repair of " + name));
            Game::GridObject* repaired = level.Find(name);
            ASSERT_NE(repaired, nullptr) << name;
            EXPECT_FALSE(Holds(Hovered(level, *repaired), "TOOLTIP_DAMAGED")) << name;
        }
    }
    EXPECT_GE(stations, 4);
}

}  // namespace
