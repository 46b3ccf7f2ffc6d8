// The demolition mode on the hard mode's fourth level, the first with the "Destroy" button: how
// the mode ends, what may not be blown up, and a boat station whose boat is out.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/engine/button.h"
#include "src/grid/objects/building.h"
#include "src/level/unit_task_kind.h"
#include "src/shell/cursors.h"
#include "tests/level/orders_level.h"

namespace {

// Each test starts with the mode already on. The level path and the game mode are set before the
// base SetUp, because that is where the level is opened and the profile filled from them. The
// cursors must exist before StartMode, which asks for the bomb cursor, and they are destroyed
// before the level goes. The button belongs to the HUD, so the pointer is fetched anew with every
// SetUp.
class Demolition : public test::OrdersTest {
protected:
    void SetUp() override {
        levelPath = "res/json/levels_hard/level1_04.json";
        mode = Game::EGameMode::HARD;
        OrdersTest::SetUp();
        destroy = Hud().destroyButton_;
        ASSERT_NE(destroy, nullptr);
        Game::CreateCursors();
        StartMode();
    }
    void TearDown() override {
        Game::DestroyCursors();
        OrdersTest::TearDown();
    }
    Game::HUD& Hud() const { return *screen->hud_; }
    // As the HUD's button leaves it: pressed, the bomb cursor.
    void StartMode() {
        // The button and the static mode flag are set by hand, so a test can start the mode again
        // on the same screen, as the loop over the ways to end it does.
        destroy->SetHovered(true);
        destroy->OnPointerDown(false);
        destroy->SetPressed(true);
        GameScreen::demolitionMode_ = true;
        Game::SetCursor(Game::CursorBomb);
    }
    // Checks both the pressed flag and the state the button shows, since either could be left
    // behind when the mode ends.
    bool Released() const { return !destroy->IsPressed() && destroy->HasState("NORMAL"); }
    static platform::CursorHandle Shown(platform::CursorHandle cursor) {
        // A null handle stands for the arrow, so the comparison also holds where no cursor could
        // be made.
        return cursor != nullptr ? cursor : platform::ArrowCursor();
    }
    // A worker from the pool on its way to the object.
    Game::Workman* WorkerHeadingFor(Game::GridObject* target) {
        Game::Workman* worker = screen->SpawnWorker();
        worker->SetTarget(target);
        worker->SetTaskKind(Game::ToTarget);
        return worker;
    }

    Engine::Button* destroy = nullptr;
};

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
        // Taken after StartMode, because the screen is shared by the three cases: only the
        // refreshes caused by ending the mode are compared, one for a mouse button and none for
        // Esc.
        const int refreshes = screen->buildingIconRefreshes_;
        Hover(nullptr);
        screen->hoverCanDemolish_ = false;
        if (c.key == 27)
            Key(c.key);
        else
            Click(kGround, c.key);
        EXPECT_FALSE(GameScreen::demolitionMode_);
        EXPECT_TRUE(Released());
        EXPECT_EQ(platform::GetCursor(), Shown(c.cursor));
        EXPECT_EQ(screen->buildingIconRefreshes_, refreshes + c.refreshes);
        // Esc also opens the menu in ordinary play, so here it must be used up by ending the mode.
        EXPECT_FALSE(screen->paused_) << "the in-game menu opened";
        EXPECT_EQ(CrossMarks(), 0);
    }
}

TEST_F(Demolition, AnObjectThatMayNotBeBlownUpSaysSoAndTheModeStays) {
    Game::GridObject* door = harness->Find("Door_1");
    ASSERT_NE(door, nullptr);
    door->Caption = "DOOR";
    Hover(door);
    // The verdict is set by hand after the hover, so the click is refused whatever the hover
    // decided about the door.
    screen->hoverCanDemolish_ = false;
    Click();
    EXPECT_TRUE(GameScreen::demolitionMode_);
    EXPECT_FALSE(Released());
    EXPECT_EQ(screen->hoverTooltip_->GetTitle(), Localize("DOOR"));
    EXPECT_EQ(TooltipTexts(), Localized({"TOOLTIP_CANT_DESTROY"}));
    EXPECT_EQ(screen->hoverTooltip_->GetStyle(), 0);
    EXPECT_EQ(CrossMarks(), 0);
    EXPECT_TRUE(door->Selectable);
}

TEST_F(Demolition, ABoatStationWhoseBoatIsOutOrMissingStaysAndNobodyIsSentHome) {
    auto* station = Find<Game::Building>("Boat2");
    Game::GridObject* boat = harness->Find("boat_20");
    ASSERT_NE(station, nullptr);
    ASSERT_NE(boat, nullptr);
    // The three setups capture the boat by reference, so they act on the one looked up again after
    // the level is reopened.
    const auto hidden = [&] { boat->SetVisible(false); };
    const auto inUse = [&] { boat->SetLinkedUnit(WorkerHeadingFor(boat)); };
    const auto missing = [&] {
        auto& boats = screen->boats_;
        // Only the screen's list loses the boat; the object itself stays in the level.
        boats.erase(std::remove(boats.begin(), boats.end(), boat), boats.end());
    };
    const struct {
        const char* what;
        std::function<void()> setup;
    } cases[] = {{"hidden", hidden}, {"carrying a worker", inUse}, {"not in the boat list", missing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the level opened by the fixture. The later ones open it again, which
        // leaves the old station and boat pointers dangling until both are looked up anew.
        if (&c != cases) {
            TearDown();
            SetUp();
            station = Find<Game::Building>("Boat2");
            boat = harness->Find("boat_20");
        }
        c.setup();
        Game::Workman* worker = WorkerHeadingFor(station);
        // A copy, since Stock() returns a reference to the live resources and would otherwise be
        // compared with itself.
        const Game::GameResources stock = Stock();
        Hover(station);
        // The hover allows the demolition, so it is the state of the boat that must stop it at the
        // click.
        screen->hoverCanDemolish_ = true;
        Click();
        EXPECT_EQ(harness->Find("Boat2"), station);
        EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), station), 1);
        // The worker keeps its target and task, as the station it is heading for still stands.
        EXPECT_EQ(worker->GetTarget(), station);
        EXPECT_EQ(worker->GetTaskKind(), Game::ToTarget);
        EXPECT_FALSE(Played("res/sounds/explosion.ogg"));
        EXPECT_TRUE(Events().empty());
        EXPECT_TRUE(screen->autoPickups_.empty());
        EXPECT_EQ(Stock(), stock);
        // Unlike the refused door, this click ends the mode although nothing is blown up.
        EXPECT_FALSE(GameScreen::demolitionMode_);
        EXPECT_TRUE(Released());
        EXPECT_EQ(GameScreen::lastClicked_, nullptr) << "the click went on as an ordinary one";
    }
}

}  // namespace
