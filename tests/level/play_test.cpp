// Every sample level played to its win as a player plays it: the solution that the level
// generator writes beside each level (tests/fixtures/play/) is replayed by pointer moves and
// clicks in fixed 16 ms steps, and the win reaches the profile's record and the statistics.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "src/engine/button.h"
#include "src/grid/objects/building.h"
#include "src/grid/workman.h"
#include "src/level/hud/hud.h"
#include "src/shell/stats_screen.h"
#include "tests/level/play_orders.h"

namespace {

using test::Holds;
using test::Order;
using test::PlayOrders;
using test::ProductOf;
using test::Solution;

// The celebration and the win screens after the last task.
constexpr int kWinSteps = 60 * 30;

// The solutions played, one file of tests/fixtures/play/ per sample level.
constexpr std::array kSolutionFiles = {
    "levels_easy_level1_01.json",  "levels_hard_level1_01.json", "levels_hard_level1_04.json",
    "levels_level1_01.json",       "levels_level1_02.json",      "levels_level1_03.json",
    "levels_level1_04.json",       "levels_level1_05.json",      "levels_level2_01.json",
    "levels_relax_level1_01.json",
};

std::vector<Solution> Solutions() {
    std::vector<Solution> solutions;
    for (const char* file : kSolutionFiles)
        solutions.push_back(test::ReadSolution(std::filesystem::path(WAYFORGE_FIXTURES_DIR "/play") / file));
    return solutions;
}

using Play = test::SolutionTest;

// After the last order: the level is won and its banner closed.
void AwaitTheWin(test::LevelHarness& level) {
    GameScreen* screen = level.Screen();
    ASSERT_TRUE(level.StepUntil([&] { return screen->state_ == GameScreen::Over; }, kWinSteps, "the win"));
    // The banner closes on a click on the border, where nothing is ordered.
    level.Click({8.0f, 760.0f});
    level.Step();
}

// Plays the solution's orders on the open level until the level is over and its banner closed.
void PlayToTheWin(test::LevelHarness& level, const Solution& solution) {
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr) << solution.level;
    level.CloseBriefing();
    ASSERT_EQ(screen->state_, GameScreen::Playing);
    ASSERT_NO_FATAL_FAILURE(PlayOrders(level, solution.orders));
    ASSERT_NO_FATAL_FAILURE(AwaitTheWin(level));
}

// The HUD strip across the top of the level, where no object of a level may stand.
constexpr float kHudStripHeight = 54.0f;

// The visible objects of the level's grid whose ground lies under the HUD strip.
std::vector<std::string> ObjectsUnderTheHud(GameScreen& screen) {
    std::vector<std::string> under;
    for (int i = 0; i < screen.grid_->GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(screen.grid_->GetChild(i));
        if (object == nullptr || !object->IsVisible()) continue;
        for (const Game::CellTuple& cell : object->GetFootprint())
            if (object->GetPosition().y + 16.0f * static_cast<float>(cell.Row) < kHudStripHeight) {
                under.push_back(object->GetUniqueName());
                break;
            }
    }
    return under;
}

TEST_P(Play, TheSolutionWinsTheLevelAndTheWinIsRecorded) {
    const Solution& solution = GetParam();
    test::LevelHarness level(solution.level);
    ASSERT_NE(level.Screen(), nullptr) << solution.level;
    EXPECT_EQ(ObjectsUnderTheHud(*level.Screen()), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(PlayToTheWin(level, solution));
    GameScreen* screen = level.Screen();

    const LevelRecord& record = *GetCurrentProfile()->GetLevelRecord(GameScreen::levelNumber_);
    EXPECT_GE(record.compl_, 2);
    EXPECT_EQ(record.time, static_cast<int>(screen->timeElapsed_));
    auto* stats = dynamic_cast<StatsScreen*>(screen->GetChildWindow(screen->GetChildWindowCount() - 1));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetValues()[1], screen->score_);
    EXPECT_EQ(stats->GetValues()[3], static_cast<int32_t>(screen->timeElapsed_));
    const Game::GameResources& stock = screen->grid_->LevelSettings.Resources;
    EXPECT_EQ((std::array<int32_t, 5>{stats->GetValues()[6], stats->GetValues()[7], stats->GetValues()[8],
                                      stats->GetValues()[9], stats->GetValues()[10]}),
              (std::array<int32_t, 5>{stock.Food, stock.Wood, stock.Stones, stock.Money, stock.Bombs}));
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, Play, testing::ValuesIn(Solutions()), test::SolutionTestName);

// The fifth level's clock is what wins it in time: its solution without the clock farm's clock
// runs out of time.
TEST(PlayEpisode, TheFifthLevelIsLostWithoutItsClock) {
    *GetCurrentProfile() = Profile{};
    Solution solution =
        test::ReadSolution(std::filesystem::path(WAYFORGE_FIXTURES_DIR "/play") / "levels_level1_05.json");
    ASSERT_EQ(solution.orders.front().kind, "product");
    solution.orders.erase(solution.orders.begin());
    test::LevelHarness level(solution.level);
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    for (const Order& order : solution.orders) {
        if (screen->state_ != GameScreen::Playing) break;
        if (!level.StepUntil([&] { return screen->HasFreeWorker() || screen->state_ != GameScreen::Playing; },
                             order.steps, "a free worker"))
            break;
        Game::GridObject* object = level.Find(order.object);
        ASSERT_NE(object, nullptr) << order.object;
        level.Click(order.point);
        level.StepUntil(
            [&] { return Holds(*screen, object, order) || screen->state_ != GameScreen::Playing; },
            order.steps, order.until);
    }
    level.StepUntil([&] { return screen->state_ != GameScreen::Playing; }, 60 * 60, "the level's end");
    EXPECT_LT(GetCurrentProfile()->GetLevelRecord(GameScreen::levelNumber_)->compl_, 2)
        << "won without the clock in " << screen->timeElapsed_ << " s";
    *GetCurrentProfile() = Profile{};
}

// A farm blown up on the hard fourth level leaves its kit bag in front of the crater, where the
// automatic pick-up's worker reaches it and brings the refund home.
TEST(PlayKitBag, TheBlownUpFarmsKitBagComesHome) {
    *GetCurrentProfile() = Profile{};
    GetCurrentProfile()->mode = Game::EGameMode::HARD;
    test::LevelHarness level("res/json/levels_hard/level1_04.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    auto* farm = dynamic_cast<Game::Building*>(level.Find("Farm_1"));
    ASSERT_NE(farm, nullptr);
    const int refund = farm->RefundResources.Wood;
    ASSERT_GT(refund, 0);
    Game::GameResources& stock = screen->grid_->LevelSettings.Resources;
    stock.Wood = 0;
    level.Click(test::LevelHarness::HitPoint(*screen->hud_->GetButton("Destroy")));
    level.Click(test::LevelHarness::HitPoint(*farm));
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    EXPECT_TRUE(level.StepUntil([&] { return stock.Wood == refund; }, 60 * 30, "the kit bag's refund"));
    EXPECT_FALSE(screen->autoPickupsHalted_);
    *GetCurrentProfile() = Profile{};
}

// The normal fourth level played with the pick-up of the blown-up farm's kit bag waiting while
// the player has "Destroy" on: the five stones are ordered at once, so the bag has to wait for a
// worker, and the pointer rests on the grass in the demolition mode until the refund is home.
// The bag's wood is what pays for the sawmill, which wins the level.
TEST(PlayKitBag, TheFourthLevelIsWonWithDestroyLeftOnWhileTheBagWaits) {
    *GetCurrentProfile() = Profile{};
    const Solution solution =
        test::ReadSolution(std::filesystem::path(WAYFORGE_FIXTURES_DIR "/play") / "levels_level1_04.json");
    const auto order = [&](const std::string& object) {
        const auto found = std::find_if(solution.orders.begin(), solution.orders.end(),
                                        [&](const Order& each) { return each.object == object; });
        EXPECT_NE(found, solution.orders.end()) << object;
        return found != solution.orders.end() ? *found : Order{};
    };
    std::vector<Order> orders;
    for (const char* stone : {"Stone_1", "Stone_2", "Stone_3", "Stone_4", "Stone_5"}) {
        orders.push_back(order(stone));
        orders.back().until.clear();
    }
    test::LevelHarness level(solution.level);
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    ASSERT_NO_FATAL_FAILURE(PlayOrders(level, orders));
    // "Destroy", the farm, and "Destroy" again, while every worker is out.
    const Deku2D::Vector2 destroy = test::LevelHarness::HitPoint(*screen->hud_->GetButton("Destroy"));
    level.Click(destroy);
    level.Click(order("Farm_1").point);
    ASSERT_FALSE(GameScreen::demolitionMode_);
    // Half a second on, so the second press is no double click.
    level.Step(30);
    level.Click(destroy);
    ASSERT_TRUE(GameScreen::demolitionMode_);
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    Game::GridObject* bag = screen->autoPickups_.front();
    const Deku2D::Vector2 grass{600.0f, 560.0f};
    level.MoveTo(grass);
    ASSERT_EQ(screen->hovered_, nullptr) << "the pointer rests on " << screen->hovered_->UniqueName;
    EXPECT_TRUE(level.StepUntil([&] { return screen->grid_->IndexOf(bag) < 0 && screen->units_.empty(); },
                                60 * 60, "the kit bag's refund home"));
    EXPECT_TRUE(GameScreen::demolitionMode_);
    // The right button ends the mode; the sawmill is built with the bag's wood.
    level.Click(grass, test::LevelHarness::kRightButton);
    ASSERT_FALSE(GameScreen::demolitionMode_);
    ASSERT_NO_FATAL_FAILURE(PlayOrders(level, {order("Slot_1")}));
    ASSERT_NO_FATAL_FAILURE(AwaitTheWin(level));
    EXPECT_GE(GetCurrentProfile()->GetLevelRecord(GameScreen::levelNumber_)->compl_, 2);
    *GetCurrentProfile() = Profile{};
}

// The sawmill built on the normal fourth level's slot makes its wood: its product stands on its
// spot once its timer has run, carrying the yield its tooltip names, and a worker sent to it
// brings that much wood home. The stones stay on the road, so the level goes on meanwhile.
TEST(PlaySawmill, TheFourthLevelsBuiltSawmillMakesTheWoodItYields) {
    *GetCurrentProfile() = Profile{};
    const Solution solution =
        test::ReadSolution(std::filesystem::path(WAYFORGE_FIXTURES_DIR "/play") / "levels_level1_04.json");
    std::vector<Order> blast, build;
    for (const Order& order : solution.orders) {
        if (order.object == "Destroy" || order.object == "Farm_1") blast.push_back(order);
        if (order.object == "Slot_1") build.push_back(order);
    }
    ASSERT_EQ(blast.size(), 2u);
    ASSERT_EQ(build.size(), 1u);
    test::LevelHarness level(solution.level);
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    // The blown-up farm's kit bag pays for the sawmill once its wood is home.
    ASSERT_NO_FATAL_FAILURE(PlayOrders(level, blast));
    ASSERT_TRUE(level.StepUntil([&] { return screen->autoPickups_.empty() && screen->units_.empty(); },
                                60 * 60, "the kit bag's wood home"));
    ASSERT_NO_FATAL_FAILURE(PlayOrders(level, build));
    auto* sawmill = dynamic_cast<Game::Building*>(level.Find("Slot_1"));
    ASSERT_NE(sawmill, nullptr);
    ASSERT_EQ(sawmill->TemplateName, "Sawmill");
    ASSERT_EQ(screen->state_, GameScreen::Playing);
    const int yield = sawmill->GetResources("Produces").Wood;
    ASSERT_GT(yield, 0) << "the built sawmill names no wood it yields";

    const int timer = static_cast<int>(sawmill->InternalTimeout * 60.0f);
    EXPECT_TRUE(level.StepUntil([&] { return ProductOf(*screen, sawmill) != nullptr; }, timer + 30,
                                "the sawmill's product within its timer"));
    Game::GridObject* product = ProductOf(*screen, sawmill);
    ASSERT_NE(product, nullptr) << "no product in " << sawmill->InternalTimeout << " s";
    EXPECT_EQ(product->GetResources("Produces").Wood, yield);
    const Game::GameResources& stock = screen->grid_->LevelSettings.Resources;
    const int before = stock.Wood;
    ASSERT_TRUE(level.StepUntil([&] { return screen->HasFreeWorker(); }, 60 * 10, "a free worker"));
    level.Click(test::LevelHarness::HitPoint(*product));
    EXPECT_TRUE(level.StepUntil([&] { return screen->grid_->IndexOf(product) < 0 && screen->units_.empty(); },
                                60 * 30, "the product's wood home"));
    EXPECT_EQ(stock.Wood, before + yield);
    *GetCurrentProfile() = Profile{};
}

// The easy level's tavern hires as a player orders it: once a worker has come to the ready
// tavern, a click with its price in the stock sends the new worker, who steps out of the
// tavern's door, home to the camp.
TEST(PlayTavern, AWorkerHiredAtTheEasyLevelsTavernWalksHome) {
    *GetCurrentProfile() = Profile{};
    GetCurrentProfile()->mode = Game::EGameMode::EASY;
    test::LevelHarness level("res/json/levels_easy/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    level.CloseBriefing();
    Game::GridObject* tavern = level.Find("Tavern_1");
    ASSERT_NE(tavern, nullptr);
    ASSERT_TRUE(level.StepUntil([&] { return screen->tavernReady_ == 1; }, 60 * 60, "the ready tavern"));
    level.StepUntil([&] { return screen->units_.empty(); }, 60 * 30, "the visitor's way home");
    Game::GameResources& stock = screen->grid_->LevelSettings.Resources;
    stock = stock - tavern->GetResources("Requires").Negated();
    const int resting = screen->campFreeWorkers_ + screen->storehouseFreeWorkers_;
    level.Click(test::LevelHarness::HitPoint(*tavern));
    ASSERT_EQ(screen->units_.size(), 1u) << "no worker was hired";
    Game::Workman* hired = screen->units_.front();
    EXPECT_FALSE(hired->GetPath().empty()) << "the hired worker finds no way home";
    EXPECT_TRUE(
        level.StepUntil([&] { return screen->units_.empty(); }, 60 * 30, "the hired worker's way home"));
    EXPECT_EQ(screen->campFreeWorkers_ + screen->storehouseFreeWorkers_, resting + 1);
    *GetCurrentProfile() = Profile{};
}

// The normal mode's first episode, its levels in order.
std::vector<Solution> FirstEpisode() {
    std::vector<Solution> episode;
    for (Solution& solution : test::AllSolutions())
        if (solution.name.starts_with("levels_level1_")) episode.push_back(std::move(solution));
    return episode;
}

// The normal mode's first episode played through on one profile, a level a test: each win, on
// the profile that has won the levels before it, finishes its point of the map and opens the
// next one.
using EpisodeWin = test::SolutionTest;

TEST_P(EpisodeWin, OpensTheNextLevelOfTheFirstEpisode) {
    const Solution& solution = GetParam();
    const std::vector<Solution> episode = FirstEpisode();
    const auto position = std::find_if(episode.begin(), episode.end(),
                                       [&](const Solution& each) { return each.name == solution.name; });
    const int index = static_cast<int>(position - episode.begin());
    for (int earlier = 0; earlier < index; ++earlier)
        GetCurrentProfile()->GetLevelRecord(earlier)->compl_ = 2;
    test::LevelHarness level(solution.level);
    ASSERT_NO_FATAL_FAILURE(PlayToTheWin(level, solution));
    const int number = GameScreen::levelNumber_;
    EXPECT_EQ(number, index);
    EXPECT_GE(GetCurrentProfile()->GetLevelRecord(number)->compl_, 2);
    EXPECT_NE(GetCurrentProfile()->GetLevelRecord(number + 1)->compl_, 0) << "the next point stays closed";
    *GetCurrentProfile() = Profile{};
}

INSTANTIATE_TEST_SUITE_P(FirstEpisode, EpisodeWin, testing::ValuesIn(FirstEpisode()), test::SolutionTestName);

}  // namespace
