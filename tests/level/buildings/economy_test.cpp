// The level's economy on the easy level: the stock within its limits, the tutorial's events,
// the restriction and icon tables, the unlocked building levels and the HUD's resource tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/buildings/building_kinds.h"
#include "src/widgets/tooltip.h"
#include "tests/level/easy_level.h"
#include "tests/support/tutorial_events.h"

namespace {

using Economy = test::EasyLevelTest;
using Game::GameResources;

// Places in the profile's row of unlocked levels. Camp and storehouse agree with the numbers
// BuildingKindFromName gives for them further down.
constexpr int kFarm = 2, kCamp = 1, kStorehouse = 8;

// The limits are those of camp and storehouse together: 15 of food, wood, stone and money, and no
// room for bombs.
TEST_F(Economy, TheStockStaysWithinZeroAndTheCombinedLimit) {
    EXPECT_EQ(screen->GetStorageLimits(), GameResources(15, 15, 15, 15, 0));
    struct Case {
        GameResources delta;
        GameResources stock;
    };
    // The level starts with 8 food, 6 wood, no stone and 1 money. The first change gives 108, cut
    // to 15; 6 + 1 = 7; -50, raised to 0; 21, cut to 15; and 3 bombs, cut to 0. The later rows go
    // on from the stock the row before left, so their order matters.
    const Case cases[] = {{{100, 1, -50, 20, 3}, {15, 7, 0, 15, 0}},
                          {{-20, 8, 15, -16, -1}, {0, 15, 15, 0, 0}},
                          {{0, 0, 0, 0, 0}, {0, 15, 15, 0, 0}}};
    for (const Case& c : cases) {
        screen->AddResources(c.delta, nullptr);
        EXPECT_EQ(Stock(), c.stock);
    }
    // Without any "Limit" record nothing can be stored.
    Record(*screen->camp_, "Limit")->SetName("Gone");
    Record(*screen->storehouse_, "Limit")->SetName("Gone");
    // With limits of zero the call does more than refuse the new goods: the 15 wood and 15 stone
    // already in stock are cut away too.
    screen->AddResources({5, 5, 5, 5, 5}, nullptr);
    EXPECT_EQ(Stock(), GameResources());
}

// The value sent is the new amount, not the change: wood 6 + 3 = 9, food 8 + 2 = 10, money 1 - 1 =
// 0. Stone and bombs do not change and send nothing.
TEST_F(Economy, TheTutorialHearsOfEachChangedResourceWoodFirst) {
    test::TutorialEventLog tutorial;
    std::vector<TutorialEvent>& events = tutorial.events;
    screen->AddResources({2, 3, 0, -1, 0}, nullptr);
    // Has to stop the test on a mismatch, as the loop below indexes the events by the expected
    // count.
    ASSERT_EQ(events.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"resource_wood", "9"}, {"resource_food", "10"}, {"resource_money", "0"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].first);
        EXPECT_EQ(events[i].value, expected[i].second);
    }
}

TEST_F(Economy, PricesAreTestedAgainstTheStock) {
    // Exactly the starting stock, so a price equal to what is there can be paid. The next two ask
    // for one unit of something the level has none of.
    EXPECT_TRUE(screen->CanAfford({8, 6, 0, 1, 0}));
    EXPECT_FALSE(screen->CanAfford({0, 0, 1, 0, 0}));
    EXPECT_FALSE(screen->CanAfford({0, 0, 0, 0, 1}));
    EXPECT_FALSE(screen->CanAffordMarket());                   // 5 food and 3 money
    EXPECT_FALSE(screen->CanAffordRequires(screen->tavern_));  // 3 money
    // Three money was all that was missing: the market's 5 food are covered by the 8 in stock, and
    // 3 of 3 is enough.
    Stock().Money = 3;
    EXPECT_TRUE(screen->CanAffordMarket());
    EXPECT_TRUE(screen->CanAffordRequires(screen->tavern_));
    EXPECT_FALSE(screen->RequiresBombs(screen->tavern_));
    EXPECT_DEATH(screen->RequiresBombs(nullptr), "gridObject != nullptr");
    // The farm yields food: only a full food stock makes it a full producer.
    Game::GridObject* farm = Find("Farm_1");
    EXPECT_FALSE(screen->ProducesFullResource(farm));
    Stock().Food = 15;
    EXPECT_TRUE(screen->ProducesFullResource(farm));
}

// Names are matched exactly, so "camp" is no kind although "Camp" is. An unknown name gives -1 as
// kind or icon, but 1 as a limit, which leaves one building or level allowed and not none.
TEST_F(Economy, KindsRestrictionsAndIconsAreLookedUpByName) {
    const std::vector<std::pair<std::string, int>> kinds = {{"Blacksmith", 0}, {"Camp", 1},  {"Workshop", 9},
                                                            {"Storehouse", 8}, {"camp", -1}, {"Tavern", -1}};
    for (const auto& [name, index] : kinds) EXPECT_EQ(Game::BuildingKindFromName(name), index) << name;
    const std::vector<std::pair<std::string, int>> icons = {
        {"Farm", 3},       {"Fisher", 3},   {"Boatstation_baloon", 12}, {"Camp", -1}, {"Market", 1},
        {"Demolition", 0}, {"BagHouse", 13}};
    for (const auto& [name, icon] : icons) EXPECT_EQ(screen->GetBuildingIconIndex(name), icon) << name;

    const std::vector<std::pair<std::string, int>> levels = {
        {"Farm", 3}, {"Camp", 2}, {"Goldmine", 1}, {"Tavern", 1}};
    for (const auto& [name, limit] : levels) EXPECT_EQ(screen->GetBuildingLevelLimit(name), limit) << name;
    // The static lookup reads the table it is handed and not the level's own: Sawmill gives the 4
    // set here, Market the default of 1.
    Game::BuildingLevelRestrictions other;
    other.Sawmill = 4;
    EXPECT_EQ(GameScreen::GetRestrictionValue("Sawmill", other), 4);
    EXPECT_EQ(GameScreen::GetRestrictionValue("Market", other), 1);
    const std::vector<std::pair<std::string, int>> amounts = {
        {"Tavern", 0}, {"Demolition", 2}, {"Farm", 1}, {"Road", 1}};
    for (const auto& [name, limit] : amounts) EXPECT_EQ(screen->GetBuildingsAmountLimit(name), limit) << name;
    screen->AddBuildingsAmount("Demolition", -1);
    // No such entry exists, so adding 5 changes nothing and the limit stays at the 1 used for
    // unknown names.
    screen->AddBuildingsAmount("Road", 5);
    EXPECT_EQ(screen->GetBuildingsAmountLimit("Demolition"), 1);
    EXPECT_EQ(screen->GetBuildingsAmountLimit("Road"), 1);
    // An amount at the end of the int range stays there.
    screen->grid_->LevelSettings.BuildingsAmountRestrictions.Farm = INT_MIN;
    // One less than INT_MIN would overflow a signed int, which is undefined behaviour, so the sum
    // has to be held at the end of the range.
    screen->AddBuildingsAmount("Farm", -1);
    EXPECT_EQ(screen->GetBuildingsAmountLimit("Farm"), INT_MIN);
}

// Three sources are told apart here: the switch for maximum levels, the profile, and the
// restrictions of the level before. Each block changes a switch or the level number and reads the
// answer again.
TEST_F(Economy, UnlockedLevelsFollowTheDebugSwitchesAndTheLevelNumber) {
    // Answers 4 before the name is even judged, so a word that is no building kind gets it as
    // well.
    screen->debugMaxLevels_ = true;
    for (const char* kind : {"Farm", "Tavern", "anything"})
        EXPECT_EQ(screen->GetUnlockedBuildingLevel(kind), 4);
    screen->debugMaxLevels_ = false;
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Tavern"), 1);
    // Level 0: the profile's value, never raised.
    Unlocked(0, kFarm) = 2;
    EXPECT_EQ(GameScreen::levelNumber_, 0);
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Farm"), 2);
    // Level 0 raises nothing, so the entry of the next level must still be 1 although the farm's
    // limit is 3.
    EXPECT_EQ(Unlocked(1, kFarm), 1);
    GameScreen::levelNumber_ = -1;
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Farm"), -1);

    // The debug unlock reads the previous level's restriction, from the table or, without it,
    // this level's own; the profile stays as it is.
    CheatsEnabled = MapAllLevelsOpen = true;
    GameScreen::levelNumber_ = 0;
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Farm"), 1);
    GameScreen::levelNumber_ = 5;
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Farm"), 3);
    // Sized for the levels 0 to 40. Entry 4 is the one read for level 5, so setting its farm value
    // to 2 replaces the level's own 3 as the answer.
    LevelRestrictionsCache[static_cast<int>(Game::EGameMode::EASY)].resize(41);
    LevelRestrictionsCache[static_cast<int>(Game::EGameMode::EASY)][4].Farm = 2;
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Farm"), 2);
    EXPECT_EQ(Unlocked(5, kFarm), 1);
}

// A call lifts the current level and the ones after it by one step where they lie below the bound,
// and leaves earlier levels and values already at the bound alone.
TEST_F(Economy, TheRaiseLiftsOnlyLevelsBelowTheAllowedValueOneStepACall) {
    GameScreen::levelNumber_ = 5;
    // Without the table of every level's restrictions the level's own Farm limit, 3, applies.
    Unlocked(10, kFarm) = 3;
    Unlocked(20, kFarm) = 2;
    // What the call returns, followed by the farm's unlocked level in the profile after it, at
    // five level numbers.
    struct Step {
        int answer, at4, at5, at10, at20, at40;
    };
    // With the bound at 3, the first call takes level 5 from 1 to 2, level 20 from 2 to 3 and
    // level 40 from 1 to 2. The second brings 5 and 40 to 3, and the third finds nothing left to
    // lift. Level 4 lies before the current one and keeps its 1.
    const Step steps[] = {{2, 1, 2, 3, 3, 2}, {3, 1, 3, 3, 3, 3}, {3, 1, 3, 3, 3, 3}};
    for (const Step& s : steps) {
        EXPECT_EQ(screen->GetUnlockedBuildingLevel("Farm"), s.answer);
        EXPECT_EQ(Unlocked(4, kFarm), s.at4);
        EXPECT_EQ(Unlocked(5, kFarm), s.at5);
        EXPECT_EQ(Unlocked(10, kFarm), s.at10);
        EXPECT_EQ(Unlocked(20, kFarm), s.at20);
        EXPECT_EQ(Unlocked(40, kFarm), s.at40);
    }
    // With the table, the previous level's restriction is the bound.
    LevelRestrictionsCache[static_cast<int>(Game::EGameMode::EASY)].resize(41);
    LevelRestrictionsCache[static_cast<int>(Game::EGameMode::EASY)][4].Camp = 2;
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Camp"), 2);
    // Asked again on purpose: the bound of 2 is reached, so a further call must not go on to 3.
    EXPECT_EQ(screen->GetUnlockedBuildingLevel("Camp"), 2);
    EXPECT_EQ(Unlocked(40, kCamp), 2);
}

// At -400 the tavern cannot be reached, and a failed call must leave no trace: both workers stay
// free and no unit appears. Put back in its place, the same call succeeds and moves one worker
// from the camp's count to the units.
TEST_F(Economy, OnlyACampWithAPathSendsItsWorkerToTheTavern) {
    Game::Building* tavern = screen->tavern_;
    const Deku2D::Vector2 place = tavern->GetPosition();
    tavern->SetPosition({-400.0f, -400.0f});
    EXPECT_FALSE(screen->SendWorkerToTavern());
    EXPECT_EQ(screen->campFreeWorkers_, 2);
    EXPECT_TRUE(screen->units_.empty());
    tavern->SetPosition(place);
    EXPECT_TRUE(screen->SendWorkerToTavern());
    EXPECT_EQ(screen->campFreeWorkers_, 1);
    ASSERT_EQ(screen->units_.size(), 1u);
    EXPECT_EQ(screen->units_[0]->GetTarget(), tavern);
    EXPECT_EQ(screen->units_[0]->GetTaskKind(), 0);
    // A worker heading for the tavern is no longer free.
    EXPECT_EQ(screen->GetFreeWorkerCount(), 1);
}

// The texts of the tooltip's rows below its title, from the top.
std::vector<std::string> RowTexts(Game::Tooltip& tooltip) {
    std::vector<Engine::TextActor*> rows;
    // Used as a walk and not as a search: the callback returns false for each actor, so nothing
    // ends it early and the rows gather in the vector.
    tooltip.FindChildIf(
        [&](Engine::Actor* actor) {
            auto* text = static_cast<Engine::TextActor*>(
                mflect::object_cast(actor, Engine::TextActor::StaticTypeInfo()));
            if (text != nullptr && text != tooltip.GetTitleActor()) rows.push_back(text);
            return false;
        },
        true);
    // The walk follows the tree of actors, which need not match the layout. Sorting by height
    // makes the expected lists independent of the order in which rows were added.
    std::sort(rows.begin(), rows.end(), [](Engine::TextActor* a, Engine::TextActor* b) {
        return a->GetPosition().y < b->GetPosition().y;
    });
    std::vector<std::string> texts;
    for (Engine::TextActor* row : rows) texts.push_back(row->GetText());
    return texts;
}

// The same tooltip is filled again and again, and the exact lists show that a new filling replaces
// the old rows. With 6 wood of 15 there is no row at all; the hints need a full stock.
TEST_F(Economy, TheResourceTooltipHintsAtTheStorageThatCouldGrow) {
    Game::Tooltip tooltip;
    screen->FillHudResourceTooltip(&tooltip, 1);
    EXPECT_EQ(tooltip.GetTitle(), Localize("HUD_TOOLTIP_WOOD"));
    EXPECT_TRUE(RowTexts(tooltip).empty());

    Stock().Wood = 15;
    const std::string full = Localize("HUD_TOOLTIP_MAXIMUM_REACHED");
    screen->FillHudResourceTooltip(&tooltip, 1);
    EXPECT_EQ(RowTexts(tooltip), std::vector<std::string>{full});
    // Raising the camp's unlocked level makes its upgrade worth a hint. Once the storehouse can be
    // upgraded too, its hint takes the camp's place, so there is one hint at a time.
    Unlocked(0, kCamp) = 3;
    screen->FillHudResourceTooltip(&tooltip, 1);
    EXPECT_EQ(RowTexts(tooltip), (std::vector<std::string>{full, Localize("HUD_TOOLTIP_UPGRADE_CAMP_HINT")}));
    Unlocked(0, kStorehouse) = 2;
    screen->FillHudResourceTooltip(&tooltip, 1);
    EXPECT_EQ(RowTexts(tooltip),
              (std::vector<std::string>{full, Localize("HUD_TOOLTIP_UPGRADE_STORE_HINT")}));
    // Without a storehouse the camp alone stores 10; the level has a place for a storehouse.
    Game::Storehouse* storehouse = screen->storehouse_;
    screen->storehouse_ = nullptr;
    // 10 counts as full now, where 15 was needed before, and the advice turns from upgrading a
    // storehouse to building one.
    Stock().Wood = 10;
    screen->FillHudResourceTooltip(&tooltip, 1);
    EXPECT_EQ(tooltip.GetTitle(), Localize("HUD_TOOLTIP_WOOD"));
    EXPECT_EQ(RowTexts(tooltip), (std::vector<std::string>{full, Localize("HUD_TOOLTIP_BUILD_STORE_HINT")}));
    // The storehouse itself still stands in the level, so the screen gets its pointer back before
    // the fixture ends.
    screen->storehouse_ = storehouse;
}

}  // namespace
