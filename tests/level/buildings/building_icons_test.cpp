// The icons above the buildings, the check mark, the pulse hints, resource drops and the boats
// of a crossing, on the easy mode's first level.
#include <gtest/gtest.h>

#include "src/engine/sprite_actor.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "tests/level/easy_level.h"

namespace {

using Icons = test::EasyLevelTest;

// The level's own stock as loaded, a stock of nothing, or 50 of each resource, which covers the
// prices the table asks for.
enum StockKind { kLevelStock, kEmptyStock, kRichStock };
// The boat of the station "Boat1": moored and free, moored with a worker linked, or away.
enum BoatKind { kMoored, kLinked, kAway };

// One row sets up a building's flags, the modes around it, the stock and the boat, and names the
// icon frame that must follow from them.
struct IconCase {
    const char* building;
    // A sum of bits, as the rows show: 1 offers the upgrade, 2 the demolition, which needs
    // demolition mode to appear, and 4 the tavern's hire or the market's trade. So 3 gives frame 4
    // outside demolition mode and frame 5 within it.
    int flags;
    bool demolition;
    // Works in opposite directions for the tavern's two offers: at 0 the hire stays disabled (14)
    // even with a rich stock, while at 1 the demolition is disabled (13) unless bit 4 is set too.
    int tavernReady;
    StockKind stock;
    BoatKind boat;
    int frame;  // with 8 added while disabled; -1 where the icon is hidden
};

// Frames: 4 upgrade, 5 demolition, 6 tavern, 7 market; the farm's upgrade costs 4 wood of the
// 6 in the level's stock, the tavern's hire 3 money of its 1, the market's trade more than it has.
const IconCase kIconCases[] = {
    {"Farm_1", 0, false, 0, kLevelStock, kMoored, -1},   {"Farm_1", 1, false, 0, kLevelStock, kMoored, 4},
    {"Farm_1", 1, false, 0, kEmptyStock, kMoored, 12},   {"Farm_1", 2, true, 0, kLevelStock, kMoored, 5},
    {"Farm_1", 2, false, 0, kLevelStock, kMoored, -1},   {"Farm_1", 3, false, 0, kLevelStock, kMoored, 4},
    {"Farm_1", 3, true, 0, kEmptyStock, kMoored, 5},     {"Farm_1", 9, false, 0, kEmptyStock, kMoored, 12},
    {"Market_1", 5, false, 0, kLevelStock, kMoored, 15}, {"Market_1", 5, false, 0, kRichStock, kMoored, 7},
    {"Tavern_1", 4, false, 1, kLevelStock, kMoored, 14}, {"Tavern_1", 4, false, 0, kRichStock, kMoored, 14},
    {"Tavern_1", 4, false, 1, kRichStock, kMoored, 6},   {"Tavern_1", 2, true, 1, kLevelStock, kMoored, 13},
    {"Tavern_1", 2, true, 0, kLevelStock, kMoored, 5},   {"Tavern_1", 6, true, 1, kLevelStock, kMoored, 5},
    {"Boat1", 2, true, 0, kLevelStock, kLinked, 13},     {"Boat1", 2, true, 0, kLevelStock, kMoored, 5},
    {"Boat1", 2, true, 0, kLevelStock, kAway, 13},
};

// The rows share one level, so each round sets all of its inputs anew and puts the stock back at
// its end. A row must not rely on what an earlier one left behind.
TEST_F(Icons, AHouseShowsTheOfferItsFlagsAndTheStockAllow) {
    Game::Workman rower;
    for (const IconCase& c : kIconCases) {
        SCOPED_TRACE(std::string(c.building) + " flags " + std::to_string(c.flags));
        auto* building = Find<Game::Building>(c.building);
        ASSERT_NE(building, nullptr);
        ASSERT_NE(building->GetIcon(), nullptr);
        // The station "Boat1" is no house kind when the level loads. Without this its rows would
        // be judged by whether a worker can reach it and not by the flags.
        building->IsAHouseKind = true;
        building->SetIconVisible(true);
        // The key joins template name and unique name, as in "FarmFarm_1". Assigning the whole map
        // also drops the flags of the previous row's building.
        screen->buildingIconFlags_ = {{building->TemplateName + building->UniqueName, c.flags}};
        GameScreen::demolitionMode_ = c.demolition;
        screen->tavernReady_ = c.tavernReady;
        // A copy, not a reference: the assignment below overwrites the stock itself, and this
        // value restores it after the row.
        const Game::GameResources stock = Stock();
        if (c.stock != kLevelStock)
            Stock() =
                c.stock == kEmptyStock ? Game::GameResources() : Game::GameResources(50, 50, 50, 50, 50);
        auto* boat = Find("boat_10");
        boat->SetVisible(c.boat != kAway);
        // A visible boat with a linked worker counts as busy, just as a missing one does: both
        // disable the station's demolition, 5 + 8 = 13.
        boat->SetLinkedUnit(c.boat == kLinked ? &rower : nullptr);

        screen->RefreshBuildingIcons();
        EXPECT_EQ(building->GetIcon()->IsVisible(), c.frame != -1);
        if (c.frame != -1) {
            EXPECT_EQ(building->GetIcon()->GetSpriteFrame(), c.frame);
        }
        Stock() = stock;
    }
    // The mode is a static member and would carry over into other tests. The boat must let go of
    // the rower as well, since that worker is a local of this test.
    GameScreen::demolitionMode_ = false;
    Find("boat_10")->SetLinkedUnit(nullptr);
    Find("boat_10")->SetVisible(true);
}

// Frame 3 is one the refresh would not choose for this farm, so finding it again proves the icon
// was left alone. In the second half flag 1 would ask for frame 4, but the check mark's frame 0
// holds.
TEST_F(Icons, AHouseWithoutFlagsOrWithItsIconHeldKeepsItsIcon) {
    auto* farm = Find<Game::Building>("Farm_1");
    farm->SetIconFrame(3);
    screen->buildingIconFlags_.clear();
    screen->RefreshBuildingIcons();
    EXPECT_EQ(farm->GetIcon()->GetSpriteFrame(), 3);
    screen->buildingIconFlags_ = {{"FarmFarm_1", 1}};
    screen->MarkObject(farm);
    screen->RefreshBuildingIcons();
    EXPECT_EQ(farm->GetIcon()->GetSpriteFrame(), 0);
}

// Here the building is a place and not a house, so flags play no part: the icon and the button
// both follow the path search. The linked rower shows that the search treats a busy boat as usable
// and gives it back afterwards.
TEST_F(Icons, APlaceShowsItsIconOnlyWhenAWorkerCanReachIt) {
    auto* station = Find<Game::Building>("Boat1");
    ASSERT_FALSE(station->IsAHouseKind);
    Game::Workman rower;
    int linkCalls = 0;
    auto* boat = Find("boat_10");
    boat->SetLinkCallback([&linkCalls](Game::GridObject*) { ++linkCalls; });
    boat->SetLinkedUnit(&rower);
    // Linking the rower above may itself have run the callback, so the count starts again here and
    // covers the two refreshes alone.
    linkCalls = 0;
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        // An unreachable place: the camp's door walled in.
        if (!reachable) screen->camp_->SetPosition({-4000.0f, -4000.0f});
        // The reachable pass has to come first, because neither the camp's move nor the cleared
        // storehouse is undone within the loop.
        screen->storehouse_ = reachable ? screen->storehouse_ : nullptr;
        screen->RefreshBuildingIcons();
        EXPECT_EQ(station->GetIcon()->IsVisible(), reachable);
        EXPECT_EQ(station->GetButton()->IsVisible(), reachable);
    }
    EXPECT_EQ(boat->GetLinkedUnit(), &rower);
    const auto places = std::count_if(screen->buildings_.begin(), screen->buildings_.end(),
                                      [](const Game::Building* building) { return !building->IsAHouseKind; });
    // Two refreshes, and in each of them one unlink and one link for every place: a level with
    // three places would give 2 * 2 * 3 = 12 calls.
    EXPECT_EQ(linkCalls, 2 * 2 * places) << "each search unlinks the boat and links it again";
    boat->SetLinkedUnit(nullptr);
}

// An object without an icon gets a child named "_CheckMark", and marking it twice must not add a
// second. A building has an icon already, so the mark becomes frame 0 of that icon and no child is
// made.
TEST_F(Icons, TheCheckMarkIsAddedOnceOrTakesTheIcon) {
    Game::GridObject* tree = Find("Tree_1");
    screen->MarkObject(tree);
    screen->MarkObject(tree);
    int marks = 0;
    tree->GetVisual()->ForEachChild(
        [&marks](Engine::Actor* child) {
            marks += child->GetName() == "_CheckMark";
            return true;
        },
        false);
    EXPECT_EQ(marks, 1);
    auto* farm = Find<Game::Building>("Farm_1");
    screen->MarkObject(farm);
    EXPECT_TRUE(farm->HasIconOverride());
    EXPECT_EQ(farm->GetIcon()->GetSpriteFrame(), 0);
    EXPECT_EQ(farm->GetVisual()->FindChild("_CheckMark", false), nullptr);
}

TEST_F(Icons, TheHintsPulseTheFirstReachableBushAndTree) {
    Game::GridObject* far = Find("Tree_2");
    Game::GridObject* near = Find("Tree_1");
    // The tree with the key 1000 is passed over for the one with 999, so the listed order alone
    // does not decide.
    screen->trees_ = {{1000, far}, {999, near}};
    screen->HintTree();
    EXPECT_FALSE(far->IsPulsing());
    EXPECT_TRUE(near->IsPulsing());
    EXPECT_FLOAT_EQ(near->pulseSpeed_, 2.0f);
    EXPECT_EQ(near->pulseLimit_, 3);
    EXPECT_FLOAT_EQ(near->GetPulsePhase(), 1.0f);

    far->SetName("BushFull");
    near->SetName("BushEmpty");
    screen->trees_.clear();
    screen->bushes_ = {{3, near}, {999, far}};
    // Makes sure the tree hint did not reach this object, so the pulse seen below can come from
    // the bush hint alone.
    ASSERT_FALSE(far->IsPulsing());
    screen->HintBush();
    EXPECT_TRUE(far->IsPulsing());
    EXPECT_EQ(far->pulseLimit_, 3);
    screen->bushes_.clear();
}

// The amounts stand in the order food, wood, stone, money, bombs. One kind above zero names the
// drop, two give "KitBag" whatever the amounts, and none gives no object at all.
TEST_F(Icons, AResourceDropIsNamedAfterItsOnlyKindOrIsABag) {
    const struct {
        Game::GameResources resources;
        const char* name;
    } cases[] = {{{0, 0, 0, 0, 2}, "Bombs"}, {{1, 1, 0, 0, 0}, "KitBag"}, {{3, 0, 0, 0, 0}, "Food"},
                 {{0, 2, 0, 0, 0}, "Wood"},  {{0, 0, 0, 4, 0}, "Gold"},   {{0, 0, 1, 0, 0}, "Stone"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::GridObject* drop = screen->CreateResourceDrop(c.resources);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetName(), c.name);
        EXPECT_EQ(drop->GetResources("Produces"), c.resources);
        EXPECT_FALSE(drop->DrawGrid);
        // The drop belongs to the caller and was not put anywhere that would free it, so the test
        // deletes it.
        delete drop;
    }
    EXPECT_EQ(screen->CreateResourceDrop({}), nullptr);
}

TEST_F(Icons, ACrossingShowsItsFirstBoatAndItsFlag) {
    Game::GridObject* first = Find("boat_10");
    Game::GridObject* second = Find("boat_11");
    Game::GridObject* flag = Find("flag_01");
    // Shown by hand first, so that hiding the crossing has to reach both boats, and showing it
    // again has to leave the second one hidden.
    second->SetVisible(true);
    screen->SetBoatVisible("1", false);
    EXPECT_FALSE(first->Visible || second->Visible || flag->Visible);
    screen->SetBoatVisible("1", true);
    EXPECT_TRUE(first->Visible);
    EXPECT_FALSE(second->Visible);
    EXPECT_TRUE(flag->Visible);
    EXPECT_EQ(screen->FindBoat("boat_11"), second);
    EXPECT_EQ(screen->FindBoatFlag("flag_02"), nullptr);
}

}  // namespace
