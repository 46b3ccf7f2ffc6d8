// The demolition mode on the hard mode's fourth level, the first with the "Destroy" button: how
// the mode ends, what may not be blown up, and a boat station whose boat is out.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/level/workers/unit_task_kind.h"
#include "tests/level/hard_level.h"
#include "tests/level/script_event_recorder.h"

namespace {

using Demolition = test::HardLevelTest;

// All three ways out run in one level without a reload, so each round also shows that the mode can
// be entered again after the previous way out.
TEST_F(Demolition, TheRightButtonEscAndAClickOnNothingEndTheMode) {
    struct Case {
        const char* what;
        int key;
        platform::CursorHandle cursor;
        int refreshes;
    };
    // Esc leaves the cursor to the next hover; the others show the default one.
    const Case cases[] = {{"the right button", test::LevelHarness::kRightButton, Game::CursorMain4, 1},
                          {"Esc", 27, Game::CursorBomb, 0},
                          {"a click on nothing", test::LevelHarness::kLeftButton, Game::CursorMain4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMode();
        // Read after the mode has started, so refreshes made on entering it are not counted. With
        // a reading of n, Esc must leave n and either button n + 1.
        const int refreshes = screen->buildingIconRefreshes_;
        // With no object under the pointer there is nothing to blow up, so the left click can only
        // end the mode.
        Hover(nullptr);
        ASSERT_FALSE(screen->hoverCanDemolish_);
        // 27 is the Esc key and goes in as a key press; the other two values are mouse buttons.
        if (c.key == 27)
            Key(c.key);
        else
            Click(c.key);
        EXPECT_FALSE(GameScreen::demolitionMode_);
        EXPECT_TRUE(Released());
        EXPECT_EQ(platform::GetCursor(), Shown(c.cursor));
        EXPECT_EQ(screen->buildingIconRefreshes_, refreshes + c.refreshes);
        // Esc must be used up by ending the mode; a paused level would mean the same key press had
        // also gone on to the menu.
        EXPECT_FALSE(screen->paused_) << "the in-game menu opened";
        EXPECT_EQ(CrossMarks(), 0);
    }
}

TEST_F(Demolition, AnObjectThatMayNotBeBlownUpSaysSoAndTheModeStays) {
    Game::GridObject* door = harness->Find("Door_1");
    ASSERT_NE(door, nullptr);
    // A known caption gives the tooltip's title something definite to be compared with.
    door->Caption = "DOOR";
    StartMode();
    Hover(door);
    ASSERT_FALSE(screen->hoverCanDemolish_);
    Click();
    // Unlike a click on nothing, a click on an object that is refused keeps the mode on, so the
    // player can pick another target.
    EXPECT_TRUE(GameScreen::demolitionMode_);
    EXPECT_FALSE(Released());
    EXPECT_EQ(screen->hoverTooltip_->GetTitle(), Localize("DOOR"));
    EXPECT_EQ(TooltipTexts(), Localized({"TOOLTIP_CANT_DESTROY"}));
    EXPECT_EQ(screen->hoverTooltip_->GetStyle(), 0);
    EXPECT_EQ(CrossMarks(), 0);
    // An object with an order on it loses this flag, so its staying set shows that the refused
    // click placed no order on the door.
    EXPECT_TRUE(door->Selectable);
}

TEST_F(Demolition, ABoatStationWhoseBoatIsOutOrMissingStaysAndNobodyIsSentHome) {
    auto* station = Find<Game::Building>("Boat2");
    Game::GridObject* boat = harness->Find("boat_20");
    ASSERT_NE(station, nullptr);
    ASSERT_NE(boat, nullptr);
    // The three setups capture by reference, so they act on whatever boat points to when they run.
    // This matters because the pointer is fetched anew after each reload.
    const auto hidden = [&] { boat->SetVisible(false); };
    const auto inUse = [&] { boat->SetLinkedUnit(WorkerHeadingFor(boat)); };
    // Takes only the pointer out of the level's list; the boat object itself is not destroyed.
    const auto missing = [&] {
        auto& boats = screen->boats_;
        boats.erase(std::remove(boats.begin(), boats.end(), boat), boats.end());
    };
    const struct {
        const char* what;
        std::function<void()> setup;
    } cases[] = {{"hidden", hidden}, {"carrying a worker", inUse}, {"not in the boat list", missing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing addresses finds the first case, which uses the level the fixture has already
        // opened. The later ones reload it to undo the previous setup, and then station and boat
        // must be looked up again because the old pointers belong to the closed level.
        if (&c != cases) {
            TearDown();
            SetUp();
            station = Find<Game::Building>("Boat2");
            boat = harness->Find("boat_20");
        }
        StartMode();
        Game::Workman* worker = WorkerHeadingFor(station);
        // Read once the worker is under way, so that only the click on the station can make a
        // difference.
        const Game::GameResources stock = Stock();
        Hover(station);
        // The hover still allows the demolition because the boat is in at this point. The click
        // therefore has to check the boat again and not rely on what the hover found.
        ASSERT_TRUE(screen->hoverCanDemolish_);
        // The boat goes between the hover and the click.
        c.setup();
        Click();
        EXPECT_EQ(harness->Find("Boat2"), station);
        EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), station), 1);
        EXPECT_EQ(worker->GetTarget(), station);
        EXPECT_EQ(worker->GetTaskKind(), Game::ToTarget);
        EXPECT_FALSE(Played("res/sounds/explosion.ogg"));
        EXPECT_TRUE(Events().empty());
        EXPECT_TRUE(screen->autoPickups_.empty());
        EXPECT_EQ(Stock(), stock);
        // The mode ends although nothing was blown up, which differs from the refused door, where
        // it stays.
        EXPECT_FALSE(GameScreen::demolitionMode_);
        EXPECT_TRUE(Released());
        EXPECT_EQ(GameScreen::lastClicked_, nullptr) << "the click went on as an ordinary one";
    }
}

// Each building gets a fresh level, which also keeps the score, the events and the cross marks of
// one case out of the next.
TEST_F(Demolition, ABuildingFallsIntoItsSidesCraterAndTheWorkerOnTheWayGoesHome) {
    const struct {
        const char* building;
        const char* crater;
    } cases[] = {{"Fisher_1", "Crater_Big_Building_right"},
                 {"FisherRight_1", "Crater_Big_Building_left"},
                 {"Boat2", "Crater_Big_Building_left"},
                 {"Farm_1", "Crater_Big_Building"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.building);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        auto* building = Find<Game::Building>(c.building);
        ASSERT_NE(building, nullptr);
        // Made after the reload, so that it listens to this case's grid, and before the click, so
        // that it misses nothing the demolition fires.
        test::ScriptEventRecorder events(*screen->grid_);
        // Copied before the click because the building is gone from the level afterwards; from
        // then on its pointer is only compared, not followed.
        const std::string kind = building->TemplateName;
        const int allowance = screen->GetBuildingsAmountLimit(kind);
        Game::Workman* worker = WorkerHeadingFor(building);
        StartMode();
        Hover(building);
        ASSERT_TRUE(screen->hoverCanDemolish_);
        Click();
        // The kit bag has the same name; the ruin is filed for the slot's return.
        Game::GridObject* ruin = screen->slotRestoreTargets_[c.building];
        // The lookup by index adds a null entry when the name is absent, so a ruin that was never
        // filed is caught here.
        ASSERT_NE(ruin, nullptr);
        EXPECT_EQ(ruin->GetParent(), screen->grid_);
        EXPECT_EQ(ruin->UniqueName, c.building);
        EXPECT_EQ(ruin->TemplateName, c.crater);
        EXPECT_TRUE(ruin->HasState("MADE"));
        EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), building), 0);
        // Blowing a building up frees its place in the allowance for its kind: with 2 left before,
        // 3 are left after.
        EXPECT_EQ(screen->GetBuildingsAmountLimit(kind), allowance + 1);
        EXPECT_EQ(worker->GetTarget(), screen->camp_);
        EXPECT_TRUE(Played("res/sounds/explosion.ogg"));
        ASSERT_FALSE(Events().empty());
        // Only the first event is pinned down; others may follow it.
        EXPECT_EQ(Events().front().name, "ObjectClick");
        EXPECT_EQ(Events().front().value, c.building);
        // The total equals a single reward only because the level is new for this case.
        EXPECT_EQ(screen->score_, screen->gameSettings_.ScoreRulesSettings.DestroyBuilding);
        EXPECT_FALSE(GameScreen::demolitionMode_);
        EXPECT_TRUE(Released());
        EXPECT_EQ(CrossMarks(), 1);
        // The transformation's one colour change gives one "blow" once it has run.
        harness->Step(30);
        const std::vector<std::string> fired = events.Events();
        EXPECT_EQ(std::count(fired.begin(), fired.end(), "blow"), 1);
    }
}

TEST_F(Demolition, TheKitBagStandsWhereTheSlotWouldStandAndTakesTheBuildingsName) {
    auto* farm = Find<Game::Building>("Farm_1");
    const Deku2D::Vector2 at = farm->GetPosition();
    // Both offsets are set by hand to tell their parts in the bag's place apart: the start offset
    // is subtracted and the bag offset added. In x that gives -16 + 4 = -12 from the farm, in y -8
    // + 64 = +56.
    farm->StartOffset = {16.0f, 8.0f};
    // Below the crater, where a worker reaches it.
    farm->BagOffset = {4.0f, 64.0f};
    // A refund of its own, which must turn up unchanged as what the bag produces.
    farm->RefundResources = {0, 3, 1, 0, 0};
    StartMode();
    Hover(farm);
    ASSERT_TRUE(screen->hoverCanDemolish_);
    Click();
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    Game::GridObject* bag = screen->autoPickups_.front();
    EXPECT_EQ(bag->UniqueName, "Farm_1");
    EXPECT_EQ(bag->Caption, "KITBAG");
    EXPECT_EQ(bag->GetParent(), screen->grid_);
    // Index 0 makes the bag the grid's first child.
    EXPECT_EQ(screen->grid_->IndexOf(bag), 0);
    EXPECT_FLOAT_EQ(bag->GetPosition().x, at.x - 16.0f + 4.0f);
    EXPECT_FLOAT_EQ(bag->GetPosition().y, at.y - 8.0f + 64.0f);
    EXPECT_EQ(bag->GetResources("Produces"), Game::GameResources(0, 3, 1, 0, 0));
    EXPECT_FALSE(bag->DrawGrid || bag->DrawHitBoxes);
    // The player's click on the waiting bag, whose tooltip offers a worker, orders its pick-up:
    // a worker goes to the bag's own cell and the bag waits no more.
    Hover(bag);
    ASSERT_EQ(screen->hovered_, bag);
    ASSERT_EQ(screen->hoverTooltip_->GetStyle(), 2);
    Click();
    // This one cross is left from the demolition click, so ordering the pick-up adds none.
    EXPECT_EQ(CrossMarks(), 1);
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_TRUE(screen->clickServed_);
    EXPECT_EQ(GameScreen::lastClicked_, bag);
    EXPECT_TRUE(screen->autoPickups_.empty());
    // Compares the target's address and not its name, since the ruin bears the same name as the
    // bag.
    const auto headingForBag = [&] {
        return std::count_if(screen->units_.begin(), screen->units_.end(),
                             [&](Game::Workman* unit) { return unit->GetTarget() == bag; });
    };
    EXPECT_EQ(headingForBag(), 1);
    // Ordered, a click on it takes nothing back: it only gets the cross.
    Hover(bag);
    Click();
    EXPECT_EQ(CrossMarks(), 2);
    EXPECT_EQ(headingForBag(), 1);
}

}  // namespace
