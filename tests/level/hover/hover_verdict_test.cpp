// The verdict of the hover tooltip on the easy level, pointed at with the pointer: the
// selection frame, the style, the cursor and the rows for each kind of object setup; and what
// the demolition mode may blow up.
#include <gtest/gtest.h>

#include <functional>

#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "tests/level/hover/hover_level.h"

namespace {

using Game::GameResources;

// Checks the hover by changing an object or the screen first and moving the pointer afterwards,
// since the move is what works out the verdict. The outcome is then read from the object's frame,
// the tooltip's items and the platform's cursor. One helper plants a price record for the shortage
// cases, and the other finds a row and compares its colour. The last test asks CanDemolish
// directly without a pointer move, and its cases build on each other's changes.
class HoverVerdict : public test::HoverLevelTest {
protected:
    // The rows' texts other than the description of the object and its yield.
    void ExpectRow(const std::string& key, uint32_t colour) {
        // Items that are not text give a null cast and are passed over. The first text equal to
        // the localized key decides; later ones with the same wording are not compared.
        for (Engine::Actor* item : Tooltip().GetItems())
            if (auto* text = mflect::object_as<Engine::TextActor>(item);
                text != nullptr && text->GetText() == Localize(key)) {
                EXPECT_EQ(text->Color.ToArgb(), colour) << key;
                return;
            }
        ADD_FAILURE() << key << " is not shown";
    }
    // A price record named so on the object, made when it has none.
    Game::ResourcesActor& Price(Game::GridObject& object, const std::string& name) {
        // A record the object already has is reused, so no second one of that name appears. A new
        // one goes under the object's Resources child, which must exist because the lookup is not
        // checked.
        Game::ResourcesActor* record = Record(object, name);
        if (record == nullptr) {
            record = new Game::ResourcesActor;
            record->SetName(name);
            object.FindChild("Resources", true)->AddChild(record);
        }
        return *record;
    }
};

TEST_F(HoverVerdict, EachSetupGivesItsFrameStyleCursorAndRows) {
    struct Case {
        const char* what;
        const char* object;
        std::function<void(GameScreen&, Game::GridObject&)> setup;
        int frame, style;
        std::vector<std::string> shown;  // keys among the rows
        // Compared in order and in full; a text that starts with a blank is taken literally
        // instead of being localized. Left empty, the exact comparison is skipped.
        std::vector<std::string> only;   // when set, the rows exactly
    };
    const auto noWorkers = [](GameScreen& s, Game::GridObject&) {
        s.campFreeWorkers_ = s.storehouseFreeWorkers_ = 0;
    };
    const Case cases[] = {
        {"the default", "Stone_1", [](GameScreen&, Game::GridObject&) {}, 2, 2, {"TIPS_BUILD_GIVES"}, {}},
        {"unreachable: no cell to stand on",
         "Stone_1",
         [](GameScreen&, Game::GridObject& o) {
             // Both the grid and the approach cells are emptied, so neither can supply a cell for
             // a worker.
             o.SetGrid("");
             o.SetApproachCells("");
         },
         0,
         0,
         {},
         {"ROAD_ELEMENT_SUFFIX", "TIPS_BUILD_GIVES", " 1"}},
        {"short of money",
         "Stone_1",
         [this](GameScreen&, Game::GridObject& o) {
             // The fourth amount is money: 9 are asked while the level starts with 1.
             Price(o, "Requires").Resources = {0, 0, 0, 9, 0};
         },
         0,
         0,
         {"TOOLTIP_NOT_ENOUGH_RESOURCES"},
         {}},
        {"over the storage limit",
         "Tree_1",
         [](GameScreen& s, Game::GridObject&) {
             // With the stock exactly at the limit, any further wood would go past it.
             s.grid_->LevelSettings.Resources.Wood = s.GetStorageLimits().Wood;
         },
         0,
         0,
         {},
         {"TOOLTIP_OPERATION_IS_IMPOSSIBLE", "TOOLTIP_IS_OVERLIMIT"}},
        {"no worker free", "Stone_1", noWorkers, 1, 1, {}, {}},
        {"a door with a key",
         "Stone_1",
         [](GameScreen& s, Game::GridObject& o) {
             // Only the template name changes; the object is still the level's stone, so the door
             // rows come from the name.
             o.TemplateName = "StoneDoor";
             s.keysHeld_ = 1;
         },
         2,
         2,
         {"TOOLTIP_KEY_IS_UNSING"},
         {}},
        {"a door without a key",
         "Stone_1",
         [](GameScreen&, Game::GridObject& o) { o.TemplateName = "StoneDoor"; },
         0,
         0,
         {"TOOLTIP_KEY_NOT_FOUND"},
         {}},
        {"a mana altar without a bonus",
         "Tree_1",
         [](GameScreen&, Game::GridObject& o) {
             o.TemplateName = "Mana_altar";
             o.SetState("ACTIVE", nullptr);
         },
         0,
         0,
         {},
         {"TOOLTIP_NO_BONUS_BUILDING"}},
        {"a house at its highest level",
         "Farm_1",
         [](GameScreen& s, Game::GridObject& o) {
             static_cast<Game::Building&>(o).Level =
                 static_cast<unsigned>(s.GetUnlockedBuildingLevel("Farm"));
             // A fatal assertion leaves only this lambda, so the case would still go on to the
             // hover after a failure.
             ASSERT_GE(static_cast<Game::Building&>(o).Level, 1u) << "a farm under construction";
         },
         2,
         3,
         {},
         {}},
        {"a secret",
         "Stone_1",
         [](GameScreen&, Game::GridObject& o) { o.TemplateName = "Secret1"; },
         2,
         3,
         {"?"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is rebuilt by hand for each case, so zeroed workers or a renamed template do
        // not reach the next one. The object has to be looked up after this, as the old pointer
        // belongs to the level that is gone.
        TearDown();
        SetUp();
        Game::GridObject* object = harness->Find(c.object);
        ASSERT_NE(object, nullptr);
        // No case expects frame 3, so a hover that left the frame untouched would fail the check.
        object->SetSelectionFrame(3);
        c.setup(*screen, *object);
        MoveOnto(*object);
        ASSERT_EQ(screen->hovered_, object);
        EXPECT_EQ(object->GetSelectionFrame(), c.frame);
        EXPECT_EQ(Tooltip().GetStyle(), c.style);
        // Indexed by the style: 0 gives CursorMain3, 1 gives CursorMain2, and 2 and 3 share
        // CursorMain.
        const platform::CursorHandle cursors[] = {Game::CursorMain3, Game::CursorMain2, Game::CursorMain,
                                                  Game::CursorMain};
        EXPECT_EQ(platform::GetCursor(), Shown(cursors[c.style]));
        for (const std::string& key : c.shown) EXPECT_TRUE(Shows(key)) << key;
        if (!c.only.empty()) {
            std::vector<std::string> expected;
            for (const std::string& key : c.only)
                expected.push_back(key.starts_with(" ") ? key : Localize(key));
            EXPECT_EQ(Texts(), expected);
        }
        EXPECT_TRUE(Tooltip().IsVisible());
    }
}

TEST_F(HoverVerdict, AShortageShowsTheMissingAmountsInRed) {
    Game::GridObject* stone = harness->Find("Stone_1");
    Price(*stone, "Requires").Resources = {0, 4, 0, 3, 0};  // 6 wood and 1 money in stock
    MoveOnto(*stone);
    ExpectRow("TOOLTIP_NOT_ENOUGH_RESOURCES", 0xFFC81919);
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    // The wood is covered; only the 2 money that are missing show, in the shortage colour.
    EXPECT_EQ(texts.back(), " 2");
    // Every text reading " 2" is checked for the colour, not just the last one found above.
    for (Engine::Actor* item : Tooltip().GetItems()) {
        if (auto* text = mflect::object_as<Engine::TextActor>(item);
            text != nullptr && text->GetText() == " 2") {
            EXPECT_EQ(text->Color.ToArgb(), 0xFFC81919u);
        }
    }
}

TEST_F(HoverVerdict, TheDemolitionModeShowsTheBombCursorsAndTheRefundOfABuildingOnOffer) {
    GameScreen::demolitionMode_ = true;
    auto* farm = Find<Game::Building>("Farm_1");
    // The building infos and the icon flags are looked up under this same joined key.
    const std::string key = farm->TemplateName + farm->UniqueName;
    ASSERT_TRUE(screen->buildingInfos_.count(key));
    // Sets one bit and keeps whatever other flags the building has.
    screen->buildingIconFlags_[key] |= 2;
    // Here the 3 has to survive the hover, unlike in the setups test, where it must be
    // overwritten.
    farm->SetSelectionFrame(3);
    MoveOnto(*farm);
    EXPECT_TRUE(screen->hoverCanDemolish_);
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorBomb));
    EXPECT_TRUE(Shows("TIPS_BUILD_DEMOLISH_GIVE"));
    EXPECT_EQ(farm->GetSelectionFrame(), 3) << "the selection is not highlighted";

    Game::GridObject* stone = harness->Find("Stone_1");
    // Going straight from the farm to the stone shows that the permission is worked out anew for
    // each object and not carried over.
    MoveOnto(*stone);
    EXPECT_EQ(screen->hovered_, stone);
    EXPECT_FALSE(screen->hoverCanDemolish_);
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorBombRed));
}

TEST_F(HoverVerdict, CanDemolishOnlyWhatGivesSomethingBackAndABoatStationWithItsBoatIn) {
    Game::GridObject* boat = harness->Find("boat_10");
    ASSERT_NE(boat, nullptr);
    auto* tavern = Find<Game::Building>("Tavern_1");
    struct Case {
        const char* what;
        const char* object;
        std::function<void()> setup;
        bool expected;
    };
    // The order matters: the level is not rebuilt between cases, so each one starts from what the
    // earlier setups left behind.
    const Case cases[] = {
        {"a stone is no building", "Stone_1", [] {}, false},
        {"the camp", "Camp_1", [] {}, false},
        {"the storehouse", "Storehouse_1", [] {}, false},
        {"the balloon station", "north", [] {}, false},
        {"a farm with a refund", "Farm_1", [] {}, true},
        {"a farm without", "Farm_1", [this] { Find<Game::Building>("Farm_1")->RefundResources = {}; }, false},
        {"a tavern not ready", "Tavern_1",
         [tavern] {
             // The refund is given first so that readiness alone is left to refuse. The next case
             // keeps this refund and only sets tavernReady_, which turns the answer to true.
             tavern->RefundResources = {0, 1, 0, 0, 0};
         },
         false},
        {"a ready tavern", "Tavern_1", [this] { screen->tavernReady_ = 1; }, true},
        {"a boat station with its boat in", "Boat1", [] {}, true},
        {"its boat in use", "Boat1", [this, boat] { boat->SetLinkedUnit(screen->SpawnWorker()); }, false},
        {"its boat away", "Boat1",
         [boat] {
             // Drops the worker linked by the previous case, so the hidden boat is the only reason
             // for the refusal.
             boat->SetLinkedUnit(nullptr);
             boat->SetVisible(false);
         },
         false},
        {"a station named too short for a boat", "Boat1",
         [this, boat] {
             // The boat is shown again, which leaves the station's shortened name as the only
             // thing that can refuse.
             boat->SetVisible(true);
             harness->Find("Boat1")->SetUniqueName("Boat");
         },
         false},
    };
    for (const Case& c : cases) {
        c.setup();
        Game::GridObject* object = harness->Find(c.object);
        // The last setup renames the station, so it is no longer found as Boat1 and is looked up
        // by its new name.
        if (object == nullptr) object = harness->Find("Boat");
        ASSERT_NE(object, nullptr) << c.what;
        EXPECT_EQ(screen->CanDemolish(object), c.expected) << c.what;
    }
}

}  // namespace
