// The map's pointer and scrolling: drags within 0..598, coasting back into range, the episode
// scrolls (one that has nowhere to go ends at once), the column's hover mark, the selection by
// clicks and "Next" into the level loading screen, and a click that a top button takes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "src/engine/button.h"
#include "src/level/current_level.h"
#include "src/level/game_screen.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/options_screen.h"
#include "tests/screens/map_fixture.h"

namespace {

using test::MapTest;

class MapScrollTest : public MapTest {
protected:
    void SetUp() override { OpenMap(); }
    // A drag from the point by dy in steps of step pixels, the button held.
    void Drag(Deku2D::Vector2 from, float dy, float step) {
        harness->MoveTo(from);
        harness->Press();
        for (float moved = 0.0f; std::abs(moved) < std::abs(dy); moved += step)
            harness->MoveTo({from.x, from.y + moved + step});
        harness->Release();
    }
    void ClickButton(const std::string& name) {
        harness->Click(test::ScreenHarness::HitPoint(*map->GetButton(name)));
    }
};

TEST_F(MapScrollTest, DragsKeepTheOffsetWithinTheMapAndCoastingSnapsAnOffsetOutsideToTheNearerEnd) {
    EXPECT_EQ(MapScreen::GetOffset(), 10.0f);
    Drag({300.0f, 300.0f}, 400.0f, 40.0f);
    EXPECT_EQ(MapScreen::GetOffset(), 410.0f);
    Drag({300.0f, 300.0f}, 200.0f, 40.0f);
    EXPECT_EQ(MapScreen::GetOffset(), 570.0f);
    Drag({300.0f, 700.0f}, -700.0f, -50.0f);
    EXPECT_GE(MapScreen::GetOffset(), 0.0f);
    for (const auto& [outside, end] : {std::pair{-40.0f, 0.0f}, {640.0f, 598.0f}, {250.0f, 250.0f}}) {
        harness->Step(200);
        MapScreen::SetOffset(outside);
        harness->Step();
        EXPECT_EQ(MapScreen::GetOffset(), end) << outside;
    }
}

TEST_F(MapScrollTest, EpisodesScrollsTowards567OnlyFromBelowItAndAScrollWithNowhereToGoEndsAtOnce) {
    ClickButton("Episodes");
    EXPECT_TRUE(map->IsAutoScrolling());
    EXPECT_GE(harness->StepUntil([&] { return !map->IsAutoScrolling(); }, 300), 0);
    EXPECT_NEAR(MapScreen::GetOffset(), 567.0f, 20.0f);

    MapScreen::SetOffset(580.0f);
    ClickButton("Episodes");
    EXPECT_FALSE(map->IsAutoScrolling());
    harness->Step();
    EXPECT_EQ(MapScreen::GetOffset(), 580.0f);

    MapScreen::SetOffset(567.0f);
    ClickButton("Episodes");
    harness->Step();
    EXPECT_FALSE(map->IsAutoScrolling());
    EXPECT_EQ(MapScreen::GetOffset(), 567.0f);

    // Column 0 at its own episode's offset: no distance, no division by it, and dragging works
    // again at once.
    MapScreen::SetOffset(10.0f);
    harness->Draw();
    harness->Click(test::ScreenHarness::HitPoint(*Object("column_0")));
    harness->Step();
    EXPECT_FALSE(map->IsAutoScrolling());
    EXPECT_EQ(MapScreen::GetOffset(), 10.0f);
    Drag({300.0f, 300.0f}, 40.0f, 20.0f);
    EXPECT_EQ(MapScreen::GetOffset(), 50.0f);
}

TEST_F(MapScrollTest, AHoveredColumnGetsOneSelectionMarkAndLosesOnlyThatMark) {
    Hover("column_0");
    harness->Step(30);
    EXPECT_EQ(State("column_0"), "|SEL");
    EXPECT_EQ(map->GetHoveredColumn(), 0);
    // Its look set again while hovered (the debug switch does so) has no mark to strip.
    map->RefreshLevelPoints();
    harness->MoveTo({512.0f, 80.0f});
    harness->Step();
    EXPECT_EQ(State("column_0"), "");
    EXPECT_EQ(map->GetHoveredColumn(), -1);
}

TEST_F(MapScrollTest, OnAFreshProfileEveryPointIsLockedAndNextStartsTheModesFirstLevel) {
    EXPECT_EQ(GetCurrentProfile()->level, -1);
    EXPECT_EQ(State("1_1"), "LOCKED");
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    EXPECT_EQ(map->GetSelectedInEpisode(), 0);
    // The locked first point takes no click of its own.
    harness->Click(test::ScreenHarness::HitPoint(*Object("1_1")));
    harness->Step();
    EXPECT_EQ(harness->Screen(), map);
    ClickButton("Next");
    EXPECT_GE(harness->StepUntil([&] { return harness->ScreenAs<LevelLoadingScreen>() != nullptr; }, 60), 0);
    EXPECT_EQ(MapRoot->GetParent(), nullptr);
    EXPECT_EQ(GetCurrentProfile()->level, 0);
    EXPECT_GE(harness->StepUntil([&] { return harness->ScreenAs<GameScreen>() != nullptr; }, 3000), 0);
    EXPECT_EQ(CurrentLevelName, "level1_01.json");
}

TEST_F(MapScrollTest, ALevelTheDataCannotMakeLeadsBackToTheMap) {
    const std::string level = "res/json/levels/level1_01.json";
    std::filesystem::rename(level, level + ".saved");
    std::ofstream(level) << "{\"@type\": \"Grid\", \"Name\": \"empty\", \"Children\": []}";
    ClickButton("Next");
    EXPECT_GE(harness->StepUntil([&] { return harness->ScreenAs<LevelLoadingScreen>() != nullptr; }, 60), 0);
    EXPECT_GE(harness->StepUntil([&] { return harness->ScreenAs<MapScreen>() != nullptr; }, 10), 0);
    std::filesystem::rename(level + ".saved", level);
    EXPECT_EQ(MapRoot->GetParent(), harness->Screen()->GetRoot());
}

TEST_F(MapScrollTest, AClickSelectsTheOpenPointItHitsAndTheSameNumberInAnotherEpisodeIsAnotherLevel) {
    Restart();
    Open(14);
    OpenMap();
    EXPECT_EQ(map->GetSelectedLevel(), 13);
    harness->Click(test::ScreenHarness::HitPoint(*Object("2_3")));
    harness->Step();
    EXPECT_EQ(map->GetSelectedLevel(), 12);
    EXPECT_TRUE(Object("2_3")->IsPulsing());
    EXPECT_FALSE(Object("2_4")->IsPulsing());
    harness->Click(test::ScreenHarness::HitPoint(*Object("1_3")));
    harness->Step();
    EXPECT_EQ(map->GetSelectedLevel(), 2);
    EXPECT_TRUE(Object("1_3")->IsPulsing());
    EXPECT_FALSE(Object("2_3")->IsPulsing());
}

TEST_F(MapScrollTest, AClickThatATopButtonTakesIsThatButtonsAloneWhereverThePointerCameFrom) {
    Restart();
    Open(14);
    OpenMap();
    ASSERT_EQ(map->GetSelectedLevel(), 13);
    // From the selected point (a click there starts its level) and from another open point (a
    // click there selects it), the pointer jumps onto "Options" and clicks.
    for (const char* from : {"2_4", "2_3"}) {
        SCOPED_TRACE(from);
        Hover(from);
        ASSERT_FALSE(TooltipLines().empty()) << "the point is not hovered";
        ClickButton("Options");
        ASSERT_EQ(map->GetChildWindowCount(), 1);
        EXPECT_NE(dynamic_cast<OptionsScreen*>(map->GetChildWindow(0)), nullptr);
        // A second on: no level is loading, the screen has not darkened and the selection stays.
        harness->Step(60);
        ASSERT_EQ(harness->Screen(), map);
        EXPECT_EQ(map->GetDarkening()->Color.a, 0);
        EXPECT_EQ(map->GetSelectedLevel(), 13);
        EXPECT_TRUE(Object("2_4")->IsPulsing());
        map->RemoveChildWindow(map->GetChildWindow(0));
    }
}

}  // namespace
