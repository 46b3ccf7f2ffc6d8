// Whole jobs played in 16 ms steps: a bush gathered and a plot built on the first level; a
// bomber's trip to the rock on the first level with bombs; the secret dug up and the flood
// blocked stage by stage on the hard mode's first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "src/engine/sound_actor.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_task_kind.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "tests/support/level_harness.h"

namespace {

// Plays whole jobs on shipped level files, from the order to the worker's return. A test opens a
// level, sends a worker by a direct order or by a click, then steps the level until a condition
// holds and checks lists, score, stock and counters. A replacement takes over the unique name of
// the object it replaces, so the tests notice a finished job by looking the name up again and
// comparing pointers. The level has to be opened before anything else, as the other helpers work
// through the harness and screen it sets.
class FirstLevelWork : public ::testing::Test {
protected:
    // The profile is replaced and its mode set before the harness loads the level, so progress
    // from an earlier test cannot reach this one. ASSERT_NE needs a function returning void, hence
    // no result for the caller.
    void Open(const std::string& level, Game::EGameMode mode) {
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->mode = mode;
        harness = std::make_unique<test::LevelHarness>(level);
        screen = harness->Screen();
        ASSERT_NE(screen, nullptr) << level << " was refused";
        screen->state_ = GameScreen::Playing;
    }
    // The worker sent to the object by the order.
    Game::Workman* Order(const std::string& name, const std::string& order) {
        // Setting hovered_ directly skips the pointer and the path search. The new worker is taken
        // to be the last entry of units_; a refused order gives null, which callers assert on
        // before they use the worker.
        screen->hovered_ = harness->Find(name);
        EXPECT_NE(screen->hovered_, nullptr) << name;
        const bool sent = screen->DispatchToHovered(order);
        EXPECT_TRUE(sent) << name;
        return sent ? screen->units_.back() : nullptr;
    }
    // The player's click on the object as the hover leaves it: hovered, with its path searched.
    Game::Workman* Click(const std::string& name) {
        Game::GridObject* object = harness->Find(name);
        EXPECT_NE(object, nullptr) << name;
        screen->hovered_ = object;
        screen->FindPathToObject(screen->camp_->GetEntranceCell(), object);
        // The size is taken before the click because the last unit alone would not prove that the
        // click sent it; the list must grow by exactly one.
        const size_t before = screen->units_.size();
        screen->OnLMouseButtonDown(object->GetPosition(), false, "", false);
        EXPECT_EQ(screen->units_.size(), before + 1) << "the click on " << name << " sent nobody";
        return screen->units_.empty() ? nullptr : screen->units_.back();
    }
    bool Until(const std::function<bool()>& condition, const std::string& what) {
        return harness->StepUntil(condition, 4000, what);
    }
    // Compares pointers, so it works on lists of different object types. A result of 1 proves the
    // object is filed, and not filed twice.
    template <class List>
    static int Count(const List& list, const Game::GridObject* object) {
        return static_cast<int>(std::count(list.begin(), list.end(), object));
    }

    // Owns the level that screen points into, so screen must not be used after this is replaced or
    // destroyed.
    std::unique_ptr<test::LevelHarness> harness;
    GameScreen* screen = nullptr;
};

TEST_F(FirstLevelWork, AGatheredBushStaysFiledAsItsEmptyFormAndItsFoodComesHome) {
    Open("res/json/levels/level1_01.json", Game::EGameMode::NORMAL);
    Game::GridObject* bush = harness->Find("Bush_1");
    ASSERT_NE(bush, nullptr);
    // From an empty stock, the final amount has to equal the bush's own yield.
    harness->Grid().LevelSettings.Resources.Food = 0;
    // Read before the click, while the full bush still stands; afterwards the old pointer serves
    // for comparison alone.
    const int gathered = bush->GetResources("Produces").Food;
    Game::Workman* worker = Click("Bush_1");
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(Until([&] { return worker->GetTaskKind() == Game::ReturnHome; }, "the gathering"));
    Game::GridObject* empty = harness->Find("Bush_1");
    ASSERT_NE(empty, bush);
    EXPECT_EQ(empty->GetName(), "BushEmpty");
    // bushes_ holds entries with an object member instead of bare pointers, so Count does not fit
    // here.
    EXPECT_TRUE(std::any_of(screen->bushes_.begin(), screen->bushes_.end(),
                            [empty](const auto& entry) { return entry.object == empty; }));
    // A worker without a parent has left the grid, and by then the food must be in the stock.
    ASSERT_TRUE(Until([&] { return worker->GetParent() == nullptr; }, "the way home"));
    EXPECT_EQ(harness->Grid().LevelSettings.Resources.Food, gathered);
}

TEST_F(FirstLevelWork, APlotBecomesItsConstructionStageAndThenItsBuildingEachFiledInTurn) {
    Open("res/json/levels/level1_01.json", Game::EGameMode::NORMAL);
    Game::GridObject* plot = harness->Find("Plot_1");
    ASSERT_NE(plot, nullptr);
    Game::Workman* worker = Click("Plot_1");
    ASSERT_NE(worker, nullptr);
    // The worker is moved on to the construction stage when the plot is replaced, so a changed
    // target marks the end of the walk.
    ASSERT_TRUE(Until([&] { return worker->GetTarget() != plot; }, "the walk to the plot"));
    Game::GridObject* stage = harness->Find("Plot_1");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetName(), "Building_x");
    EXPECT_EQ(worker->GetTarget(), stage);
    EXPECT_EQ(Count(screen->obstacles_, stage), 1);
    // The plot must leave its list as the stage enters obstacles_, or the lists would still offer
    // an object that has been replaced.
    EXPECT_EQ(screen->FindListHolding(plot), nullptr);

    ASSERT_TRUE(Until([&] { return worker->GetTaskKind() == Game::ReturnHome; }, "the building work"));
    // The stage was filed among the obstacles; the finished object is a Building and moves to
    // buildings_.
    auto* building = mflect::object_as<Game::Building>(harness->Find("Plot_1"));
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetName(), "Built_x");
    EXPECT_EQ(Count(screen->buildings_, building), 1);
    EXPECT_EQ(screen->FindListHolding(stage), nullptr);
    // A building where none stood rose by one level.
    EXPECT_EQ(screen->score_, 30);
    // Another step lets pending removals run, and the name must still lead to the new building.
    harness->Step();
    EXPECT_EQ(harness->Find("Plot_1"), building);
}

TEST_F(FirstLevelWork, ABomberBlowsTheRockUpAndComesHomeWithItsFireOut) {
    Open("res/json/levels/level2_01.json", Game::EGameMode::NORMAL);
    Game::GridObject* rock = harness->Find("Rock_1");
    ASSERT_NE(rock, nullptr);
    Game::Workman* worker = Order("Rock_1", "Blow");
    ASSERT_NE(worker, nullptr);
    // Fetched before the trip, so that its state can be read once the worker has left the grid.
    Engine::SoundActor* fire = worker->FindFireSound();
    ASSERT_TRUE(
        Until([&] { return worker->GetAction() == Game::Workman::ActionFromName("Blow"); }, "the walk"));
    // Also true when the name finds nothing, so a rock that is replaced and one that is removed
    // both count as blown up.
    ASSERT_TRUE(Until([&] { return harness->Find("Rock_1") != rock; }, "the blast"))
        << "action " << worker->GetAction() << " kind " << worker->GetTaskKind() << " bombs "
        << screen->bombs_.size();
    ASSERT_TRUE(Until([&] { return worker->GetParent() == nullptr; }, "the way home"));
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(screen->FindListHolding(worker), nullptr);
}

TEST_F(FirstLevelWork, TheHardLevelsSecretLeavesItsRewardWhereItLayAndTheFinderCheers) {
    Open("res/json/levels_hard/level1_01.json", Game::EGameMode::HARD);
    Game::GridObject* secret = harness->Find("Secret_1");
    ASSERT_NE(secret, nullptr);
    // Copied, because the secret is on its way out by the time the reward's place is compared with
    // it.
    const Deku2D::Vector2 at = secret->GetPosition();
    const int found = screen->secretsFound_;
    Game::Workman* worker = Order("Secret_1", "Dig");
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(Until([&] { return screen->secretsFound_ != found; }, "the dig"));
    // When the counter changes, the worker's target has already passed from the secret to the
    // reward.
    Game::GridObject* reward = worker->GetTarget();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetPosition().x, at.x);
    EXPECT_EQ(reward->GetPosition().y, at.y);
    EXPECT_EQ(worker->GetAction(), Game::Workman::ActionFromName("Joy"));
    EXPECT_TRUE(worker->IsIdling());
    // The secret can still be found until the next step has carried out its removal.
    harness->Step();
    EXPECT_EQ(harness->Find("Secret_1"), nullptr);
}

TEST_F(FirstLevelWork, AFloodStageAfterTheFirstOrdersTheNextAsAClickWould) {
    Open("res/json/levels_hard/level1_01.json", Game::EGameMode::HARD);
    const auto targeted = [this](Game::GridObject* object) {
        return std::any_of(screen->units_.begin(), screen->units_.end(),
                           [object](Game::Workman* unit) { return unit->GetTarget() == object; });
    };
    Game::GridObject* first = harness->Find("Flood_1");
    ASSERT_NE(first, nullptr);
    Game::Workman* worker = Order("Flood_1", "BlockWater");
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(Until([&] { return harness->Find("Flood_1") != first; }, "the first stage"));
    Game::GridObject* second = harness->Find("Flood_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "Flood_2");
    EXPECT_FALSE(targeted(second)) << "the first stage chained";
    ASSERT_TRUE(Until([&] { return worker->GetParent() == nullptr; }, "the way home"));

    // The first stage chains no order, so a second one is given by hand; from here on the stages
    // follow each other without further orders.
    Order("Flood_1", "BlockWater");
    ASSERT_TRUE(Until([&] { return harness->Find("Flood_1") != second; }, "the second stage"));
    Game::GridObject* third = harness->Find("Flood_1");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetName(), "Flood_3");
    EXPECT_TRUE(targeted(third)) << "the second stage did not order the third";
    EXPECT_TRUE(Until([&] { return harness->Find("Flood_1") == nullptr; }, "the last stage"));
}

TEST_F(FirstLevelWork, TheKeyLetsAClickOnTheDoorThroughAndOpeningItUsesTheKey) {
    Open("res/json/levels_hard/level1_04.json", Game::EGameMode::HARD);
    Game::GridObject* door = harness->Find("Door_1");
    ASSERT_NE(door, nullptr);
    // Unlike Click, this accepts that nobody is sent: it returns how many units now head for the
    // object, 0 for the door without a key and 1 with it.
    const auto click = [this](Game::GridObject* object) {
        screen->hovered_ = object;
        screen->OnLMouseButtonDown(object->GetPosition(), false, "", false);
        return std::count_if(screen->units_.begin(), screen->units_.end(),
                             [object](Game::Workman* unit) { return unit->GetTarget() == object; });
    };
    EXPECT_EQ(click(door), 0) << "a closed door opened without a key";
    // The key lies on the way to the door: a worker already beside it takes it.
    Game::GridObject* key = harness->Find("Key_1");
    ASSERT_NE(key, nullptr);
    Game::Workman* worker = screen->SpawnWorker();
    worker->SetPositionAndCell({key->GetPosition().x - 16.0f, key->GetPosition().y});
    worker->SetTarget(key);
    worker->SetTaskKind(Game::ToTarget);
    // Reporting a finished walk by hand starts the work on the key at once, with no path needed.
    screen->OnUnitTaskFinished(worker);
    ASSERT_TRUE(Until([&] { return harness->Find("Key_1") == nullptr; }, "the key"));
    EXPECT_EQ(screen->keysHeld_, 1);
    ASSERT_EQ(click(door), 1);
    ASSERT_TRUE(Until([&] { return harness->Find("Door_1") != door; }, "the door"));
    EXPECT_EQ(harness->Find("Door_1")->GetName(), "Door_open");
    // Taking the key raised the count from 0 to 1, and opening the door brings it back to 0.
    EXPECT_EQ(screen->keysHeld_, 0);
}

}  // namespace
