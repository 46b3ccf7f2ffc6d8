// Building information, road arrows, balloon routes, the market helpers and the free workers on
// the easy level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "src/engine/sprite_actor.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/unit_action.h"
#include "src/grid/workman.h"
#include "tests/level/easy_level.h"

namespace {

using LevelHelpers = test::EasyLevelTest;
using Game::GameResources;

// Column of the farm in the profile's unlock table, passed to Unlocked after the episode-like
// first index 0.
constexpr int kFarm = 2;

// The object must hold a sprite of that name, because the lookup result is used without a check.
int Frame(Game::GridObject& object, const std::string& sprite) {
    return Engine::Utils::FindNamed<Engine::SpriteActor>(object, sprite)->GetSpriteFrame();
}

// The flags add up as bits: 6 for the tavern is 2 + 4, 10 for the market is 2 + 8, and the farm
// goes from 2 to 3 once its upgrade adds 1. The map keys put the kind of house before its unique
// name, so Farm_1 is found under FarmFarm_1.
TEST_F(LevelHelpers, BuildingInformationFlagsTheOffersOfEachHouse) {
    // Every house but the camp and the storehouse gives something back when blown up (2); the
    // tavern (4) and the market (8) have their offers besides.
    const std::vector<std::pair<std::string, int>> flags = {
        {"CampCamp_1", 0}, {"StorehouseStorehouse_1", 0}, {"TavernTavern_1", 6}, {"MarketMarket_1", 10},
        {"FarmFarm_1", 2}, {"SawmillSawmill_1", 2}};
    for (const auto& [key, expected] : flags) {
        // The key has to be checked first, since reading a missing one with [] would quietly add
        // an empty record.
        ASSERT_TRUE(screen->buildingInfos_.contains(key)) << key;
        EXPECT_EQ(screen->buildingIconFlags_[key], expected) << key;
    }
    const GameScreen::BuildingInfo& market = screen->buildingInfos_["MarketMarket_1"];
    ASSERT_TRUE(std::holds_alternative<GameScreen::MarketOffer>(market.offer));
    // The amounts stand in the order food, wood, stone, money, bombs, so this market takes 5 food
    // and 3 money and gives 2 money.
    EXPECT_EQ(std::get<GameScreen::MarketOffer>(market.offer).Requires, GameResources(5, 0, 0, 3, 0));
    EXPECT_EQ(std::get<GameScreen::MarketOffer>(market.offer).Produces, GameResources(0, 0, 0, 2, 0));
    Game::GridObject* marketObject = Find("Market_1");
    // The price has two resources but the icon shows one of them, and food goes before money.
    EXPECT_EQ(Frame(*marketObject, "Res_Requires"), 9);  // food
    EXPECT_EQ(Frame(*marketObject, "Res_Produces"), 7);  // money
    const GameScreen::BuildingInfo& tavern = screen->buildingInfos_["TavernTavern_1"];
    ASSERT_TRUE(std::holds_alternative<GameScreen::TavernOffer>(tavern.offer));
    EXPECT_EQ(std::get<GameScreen::TavernOffer>(tavern.offer).Requires, GameResources(0, 0, 0, 3, 0));

    // Once the profile unlocks level 2 the farm can be upgraded: its price, what the stock
    // lacks and what it gives.
    auto* farm = Find<Game::Building>("Farm_1");
    EXPECT_FALSE(screen->buildingInfos_["FarmFarm_1"].upgradable);
    Unlocked(0, kFarm) = 2;
    // The stored information does not follow the profile by itself, so the unlock above shows only
    // after this call.
    screen->UpdateBuildingInfo(farm);
    const GameScreen::BuildingInfo& info = screen->buildingInfos_["FarmFarm_1"];
    EXPECT_EQ(screen->buildingIconFlags_["FarmFarm_1"], 3);
    EXPECT_TRUE(info.upgradable);
    EXPECT_EQ(info.upgradeCost, GameResources(0, 4, 0, 0, 0));
    // This is cost minus stock, so a negative number is a surplus. Wood costs 4 and 6 are in
    // stock, which gives -2; food and money cost nothing here and show the stock of 8 and 1 as -8
    // and -1.
    EXPECT_EQ(info.upgradeNeeds, GameResources(-8, -2, 0, -1, 0));
    // Pointers are compared: the information refers to the farm's own record and holds no copy, so
    // it must not outlive the farm.
    EXPECT_EQ(info.upgradeGives, Record(*farm, "WillGive"));
    EXPECT_EQ(info.refund, GameResources(0, 2, 0, 0, 0));
}

TEST_F(LevelHelpers, ARemovedBuildingTakesItsInformationAlong) {
    auto* farm = Find<Game::Building>("Farm_1");
    Unlocked(0, kFarm) = 2;
    screen->UpdateBuildingInfo(farm);
    // The address is kept only for the comparison at the end; once the farm is deleted it must not
    // be read through.
    const Game::ResourcesActor* gives = screen->buildingInfos_["FarmFarm_1"].upgradeGives;
    ASSERT_NE(gives, nullptr);
    // The screen lets go of the farm while the object is still whole, then the grid drops it, and
    // only then is it deleted. In another order the screen or the grid would hold a dead pointer.
    screen->ReleaseObject(farm, nullptr);
    screen->grid_->RemoveChildAt(screen->grid_->IndexOf(farm));
    delete farm;
    EXPECT_FALSE(screen->buildingInfos_.contains("FarmFarm_1"));
    EXPECT_EQ(screen->buildingIconFlags_["FarmFarm_1"], 3);  // the icon flags stay
    for (const auto& [key, info] : screen->buildingInfos_) EXPECT_NE(info.upgradeGives, gives) << key;
}

// Frame 0 means the stock does not cover the price, 1 that it does but no worker is free, and 2
// that both are there. A worker from the camp or from the storehouse will do, and a hidden piece
// stays at 0.
TEST_F(LevelHelpers, RoadArrowsShowWhetherAPieceCanBeClearedNow) {
    auto* road = Find<Game::BypassRoad>("RoadA_1");
    auto* hidden = Find<Game::BypassRoad>("RoadB_1");
    ASSERT_TRUE(road->IsVisible());
    ASSERT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(road->reachable_);
    // A price for the piece, which the stock covers until the bomb it asks for is missing.
    auto* price = new Game::ResourcesActor;
    price->SetName("Requires");
    road->FindChild("Resources", false)->AddChild(price);
    struct Case {
        GameResources cost;
        int campWorkers, storehouseWorkers;
        int frame;
    };
    // The first case has workers but no bomb in stock, so the price decides before the workers do.
    // The other three cost 2 food and 2 wood, which the stock covers, and differ only in who is
    // free.
    const Case cases[] = {{{0, 0, 0, 0, 1}, 2, 0, 0},
                          {{2, 2, 0, 0, 0}, 0, 0, 1},
                          {{2, 2, 0, 0, 0}, 2, 0, 2},
                          {{2, 2, 0, 0, 0}, 0, 1, 2}};
    for (const Case& c : cases) {
        price->Resources = c.cost;
        screen->campFreeWorkers_ = c.campWorkers;
        screen->storehouseFreeWorkers_ = c.storehouseWorkers;
        screen->RefreshRoadArrows();
        EXPECT_EQ(Frame(*road, "Pit"), c.frame);
        EXPECT_EQ(Frame(*road, "Arrow"), c.frame);
        EXPECT_EQ(Frame(*hidden, "Pit"), 0);
    }
    // A piece no path reaches is searched for on each refresh, with the path buffer kept; one
    // found reachable is not searched again.
    const std::vector<Game::GridCell> kept = {{3, 4}, {5, 6}};
    // These cells are arbitrary; they show whether the search for the road puts back the buffer it
    // shares with other paths.
    screen->path_ = kept;
    road->reachable_ = false;
    const Deku2D::Vector2 place = road->GetPosition();
    // Far outside the grid no path can arrive, so the search has to fail and the frame drops to 0
    // although price and worker are still fine.
    road->SetPosition({-400.0f, -400.0f});
    screen->RefreshRoadArrows();
    EXPECT_FALSE(road->reachable_);
    EXPECT_EQ(Frame(*road, "Pit"), 0);
    EXPECT_EQ(screen->path_, kept);
    road->SetPosition(place);
    screen->RefreshRoadArrows();
    EXPECT_TRUE(road->reachable_);
    // The last case above left its price and one free storehouse worker in place, which is why a
    // path alone brings frame 2 back.
    EXPECT_EQ(Frame(*road, "Pit"), 2);
    // The piece is out of reach again, but reachable_ is already true. Frame 2 therefore proves
    // that the refresh relied on the flag and did not search.
    road->SetPosition({-400.0f, -400.0f});
    screen->RefreshRoadArrows();
    EXPECT_EQ(Frame(*road, "Pit"), 2);
    EXPECT_EQ(screen->path_, kept);
    // A piece whose turn has not come keeps its frames.
    road->shown_ = false;
    // The stock has no bomb, so a refresh that looked at this piece would set frame 0; staying at
    // 2 shows that it was passed over.
    price->Resources = {0, 0, 0, 0, 1};
    screen->RefreshRoadArrows();
    EXPECT_EQ(Frame(*road, "Pit"), 2);
}

TEST_F(LevelHelpers, BalloonsFlyTheCorridorBetweenTheirAnchors) {
    ASSERT_TRUE(screen->balloonRoutes_.contains("north"));
    const GameScreen::BalloonRoute& north = screen->balloonRoutes_["north"];
    ASSERT_NE(north.station, nullptr);
    const Game::GridCell a = north.firstBalloon->GetAnchorCell();
    const Game::GridCell b = north.secondBalloon->GetAnchorCell();
    // Cells are numbered row by row, 66 to a row, and the route runs 2 columns right of each
    // anchor. An anchor at column 10, row 3 gives 10 + 3 * 66 + 2 = 210.
    const int start = a.Column + a.Row * 66 + 2, goal = b.Column + b.Row * 66 + 2;
    // Both ends belong to the route, so a start of 210 and a goal of 215 make 6 cells.
    ASSERT_EQ(north.route.size(), static_cast<size_t>(goal - start + 1));
    EXPECT_EQ(std::count(north.route.begin(), north.route.end(), start), 1);
    EXPECT_EQ(std::count(north.route.begin(), north.route.end(), goal), 1);
    for (int cell : north.route) {
        // Dividing by 66 gives the row back, so the corridor must not leave the row of the first
        // balloon's anchor.
        EXPECT_EQ(cell / 66, a.Row) << cell;
        EXPECT_GE(cell, start);
        EXPECT_LE(cell, goal);
    }
    // A record without a station keeps what it holds.
    screen->balloonRoutes_["south"] = {nullptr, north.firstBalloon, north.secondBalloon, {7}};
    // The record has both balloons, so only the null station can be the reason that its 7 survives
    // the rebuild.
    screen->BuildBalloonRoutes();
    EXPECT_EQ(screen->balloonRoutes_["south"].route, std::vector<int>{7});
    // A station without its balloons gets no route and no crash.
    screen->balloonRoutes_["west"] = {north.station, nullptr, nullptr, {}};
    screen->BuildBalloonRoutes();
    EXPECT_TRUE(screen->balloonRoutes_["west"].route.empty());
}

TEST_F(LevelHelpers, TheMarketCarriesTheLevelsTermsAndNamesThemByResource) {
    Game::GridObject* market = Find("Market_1");
    EXPECT_EQ(market->GetResources("Requires"), GameResources(5, 0, 0, 3, 0));
    EXPECT_EQ(market->GetResources("Produces"), GameResources(0, 0, 0, 2, 0));
    // Selection is turned off and debug drawing on beforehand, so the flags checked below have to
    // come from SetupMarket.
    market->SetSelectable(false);
    screen->debugDraw_ = true;
    screen->SetupMarket(market);
    EXPECT_TRUE(market->Selectable);
    EXPECT_TRUE(market->DrawGrid);
    EXPECT_TRUE(market->DrawHitBoxes);

    EXPECT_EQ(screen->GetMarketIconIndex(), 1);  // it makes money: the gold mine's icon
    EXPECT_EQ(screen->GetMarketRequiresTooltipKey(), "TOOLTIP_MARKET_FOOD");
    EXPECT_EQ(screen->GetMarketProducesTooltipKey(), "TOOLTIP_MARKET_MONEY");
    // When a record holds several resources one of them names the tooltip: bombs win over food,
    // wood over stone and money, and money over stone. An empty record gives an empty key.
    const std::vector<std::pair<GameResources, std::string>> keys = {
        {{1, 0, 0, 0, 1}, "TOOLTIP_MARKET_BOMBS"},
        {{0, 1, 1, 1, 0}, "TOOLTIP_MARKET_WOOD"},
        {{0, 0, 1, 1, 0}, "TOOLTIP_MARKET_MONEY"},
        {{0, 0, 2, 0, 0}, "TOOLTIP_MARKET_STONES"},
        {{}, ""}};
    for (const auto& [record, key] : keys) EXPECT_EQ(GameScreen::GetMarketTooltipKey(record), key);
    // Food wins over wood and wood over stone here too. Together with the money case above the
    // icons are 0 bombs, 1 money, 2 wood, 3 food and 4 stone.
    const std::vector<std::pair<GameResources, int>> icons = {
        {{1, 1, 0, 0, 0}, 3}, {{0, 1, 1, 0, 0}, 2}, {{0, 0, 1, 0, 0}, 4}, {{0, 0, 0, 0, 1}, 0}};
    for (const auto& [produces, icon] : icons) {
        // The icon is chosen from the grid's level settings and not from the market object, so
        // changing the settings is enough.
        screen->grid_->LevelSettings.MarketSettings.Produces = produces;
        EXPECT_EQ(screen->GetMarketIconIndex(), icon);
    }
    screen->grid_->LevelSettings.MarketSettings.Produces = {};
    // The call ends the process with code 1, so gtest runs it in a child process and looks for the
    // message in its error output.
    EXPECT_EXIT(screen->GetMarketIconIndex(), testing::ExitedWithCode(1), "Market settings are not set");
}

TEST_F(LevelHelpers, FreeWorkersAreIdleUnitsOnTheirWayHome) {
    const int bomb = Game::FindUnitAction("RunBomb");
    const int run = Game::FindUnitAction("Run");
    struct Case {
        int task;
        int action;
        GameResources carried;
        Game::GridObject* target;
        bool free;
    };
    Game::GridObject* market = Find("Market_1");
    // A free unit runs, carries nothing and heads for a target that fits its task: the camp or
    // none for task 0, the storehouse for 5, the market for 2. Each refused case breaks one of
    // these rules; the market, for instance, is right for task 2 but wrong for task 0.
    const Case cases[] = {{0, run, {}, screen->camp_, true},
                          {0, run, {}, nullptr, true},
                          {5, run, {}, screen->storehouse_, true},
                          {2, run, {}, market, true},
                          {6, run, {}, screen->camp_, false},
                          {0, run, {0, 1, 0, 0, 0}, screen->camp_, false},
                          {0, bomb, {}, screen->camp_, false},
                          {0, run, {}, screen->tavern_, false},
                          {0, run, {}, market, false}};
    // One unit serves for all cases, so each round has to set its task, action, load and target
    // anew.
    Game::Workman* unit = screen->SpawnWorker();
    for (const Case& c : cases) {
        unit->SetTaskKind(c.task);
        unit->SetAction(c.action);
        unit->Carried() = c.carried;
        unit->SetTarget(c.target);
        EXPECT_EQ(screen->GetFreeWorkers(),
                  c.free ? std::vector<Game::Workman*>{unit} : std::vector<Game::Workman*>{})
            << c.task << " " << c.action;
        // The count adds the workers waiting in the camp to those outside, so a free unit makes 1
        // + 2 = 3, while the list above holds only the unit outside.
        EXPECT_EQ(screen->GetFreeWorkerCount(), (c.free ? 1 : 0) + 2);  // the camp's two
    }
    // The unit still has the last case's refused setup, so with the camp emptied nobody is left.
    screen->campFreeWorkers_ = 0;
    EXPECT_FALSE(screen->HasFreeWorker());
}

}  // namespace
