// The sample tutorial on the first level as a new player meets it: after the welcome box an
// arrow marks an object, the one the level lets the player order first, and once it is done the
// first stone clicked brings the tutorial's box on the stones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/grid/workman.h"
#include "src/shell/profile.h"
#include "src/shell/tutorial_screen.h"
#include "src/widgets/tooltip.h"
#include "tests/support/level_harness.h"

namespace {

TutorialScreen* OpenStepBox(GameScreen& screen) {
    for (int i = 0; i < screen.GetChildWindowCount(); ++i)
        if (auto* box = dynamic_cast<TutorialScreen*>(screen.GetChildWindow(i))) return box;
    return nullptr;
}

// The objects of the level that show a tutorial arrow.
std::vector<Game::GridObject*> Arrowed(Game::Grid& grid) {
    std::vector<Game::GridObject*> arrowed;
    for (int i = 0; i < grid.GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(grid.GetChild(i));
        if (object != nullptr && object->GetState().starts_with("TUTORIAL_")) arrowed.push_back(object);
    }
    return arrowed;
}

TEST(FirstLevelTutorial,
     TheFirstArrowMarksWhatTheLevelTakesFirstWhoseTooltipNamesItsPriceAndTheStonesBoxFollows) {
    *GetCurrentProfile() = Profile{};
    test::LevelHarness level("res/json/levels/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    tutorialEnabled = true;
    level.CloseBriefing();
    ASSERT_TRUE(level.StepUntil([&] { return OpenStepBox(*screen) != nullptr; }, 60 * 10, "the welcome box"));
    TutorialScreen* welcome = OpenStepBox(*screen);
    level.Step();
    level.Click(test::LevelHarness::HitPoint(*welcome->GetButton("BtnContinue")));
    level.Step(2);
    ASSERT_EQ(OpenStepBox(*screen), nullptr);

    const std::vector<Game::GridObject*> arrowed = Arrowed(*screen->grid_);
    ASSERT_EQ(arrowed.size(), 1u);
    Game::GridObject& first = *arrowed.front();
    const Deku2D::Vector2 point = test::LevelHarness::HitPoint(first);
    level.MoveTo(point);
    const Game::Tooltip& tooltip = *screen->hoverTooltip_;
    EXPECT_TRUE(tooltip.Visible) << first.UniqueName << " shows no tooltip";
    EXPECT_EQ(tooltip.GetTitle(), Localize(first.Caption));
    std::vector<std::string> texts;
    for (Engine::Actor* item : tooltip.GetItems())
        if (auto* text = mflect::object_as<Engine::TextActor>(item)) texts.push_back(text->GetText());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Localize("TIPS_REQUARE")), texts.end())
        << first.UniqueName << "'s tooltip names no cost";

    level.Click(point);
    EXPECT_FALSE(screen->clickRefused_) << first.UniqueName << " is refused";
    ASSERT_EQ(screen->units_.size(), 1u);
    EXPECT_EQ(screen->units_.front()->GetTarget(), &first);
    EXPECT_EQ(first.GetState(), "") << "the arrow stays after the click";

    // Its price paid, the stock still holds what the box on the stones waits for.
    ASSERT_TRUE(level.StepUntil([&] { return screen->units_.empty(); }, 60 * 30, "the rope's throw"));
    Game::GridObject* stone = level.Find("Stone_1");
    ASSERT_NE(stone, nullptr);
    level.Click(test::LevelHarness::HitPoint(*stone));
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_TRUE(level.StepUntil([&] { return OpenStepBox(*screen) != nullptr; }, 60, "the stones' box"));
    *GetCurrentProfile() = Profile{};
}

}  // namespace
