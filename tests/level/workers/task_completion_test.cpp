// Finished work on the easy level: the entry by unit action, the score rule of upgrades, a tree
// chopped and its wood brought home, an upgrade, a stone hacked away, a key and its doors, the
// altars, and a target that leaves the level while its worker walks to it or works on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/hud/hud.h"
#include "src/level/workers/unit_action_index.h"
#include "src/level/workers/unit_task_kind.h"
#include "src/widgets/tooltip.h"
#include "tests/level/easy_level.h"

namespace {

// Checks what the level does when a worker finishes a walk or a piece of work. Most tests put a
// worker beside a target in a chosen action and report its task finished directly, which leaves
// out the walk; others dispatch a worker and step the level in play. The action and trip kind
// decide what follows: work starts, the target is replaced or removed, or the worker turns home.
// List changes and scores show at once, while a removed target stays in the grid until the next
// step, so several tests step once before looking its name up. These constants are the action
// numbers the tests set and expect.
constexpr int kNoAction = 27;
constexpr int kChop = 2;
constexpr int kHack = 14;
constexpr int kJoy = 20;

// Adds ready-made workers and targets to the easy level. Tests that report a finished task
// directly need no running level; those that step through a trip set the screen to Playing first.
class Completion : public test::EasyLevelTest {
protected:
    // A worker out of the camp, standing next to the target in the given action and trip kind.
    Game::Workman* WorkerAt(Game::GridObject* target, int action, int taskKind = Game::ToTarget) {
        Game::Workman* worker = screen->SpawnWorker();
        // Spawning by hand goes round the dispatch, so the free count is lowered here to match a
        // worker who is out of the camp.
        --screen->campFreeWorkers_;
        worker->SetPositionAndCell({target->GetPosition().x - 16.0f, target->GetPosition().y});
        worker->SetTarget(target);
        worker->SetAction(action);
        worker->SetTaskKind(taskKind);
        return worker;
    }
    // A template's child loaded into the grid as a listed obstacle under the name.
    Game::Obstacle* AddObstacle(const std::string& reference, const std::string& name) {
        // The reference names a file and, after the '>', one of its children: by index as in
        // "Stone.json>0", or by name as in "Bonus.json>Clock".
        auto* obstacle = mflect::object_as<Game::Obstacle>(Engine::Utils::LoadActor(reference, true));
        EXPECT_NE(obstacle, nullptr) << reference;
        obstacle->SetName(name);
        // The plain name tells the level what kind of object this is, while Find looks for the
        // unique one: "Key" becomes "Key_1".
        obstacle->SetUniqueName(name + "_1");
        screen->grid_->AddChild(obstacle);
        obstacle->OnPlaced();
        // Being a child of the grid does not file the object; without this entry FindListHolding
        // would not find it among the obstacles.
        screen->obstacles_.push_back(obstacle);
        return obstacle;
    }
    // Asks across the screen's lists, so it suits workers and targets alike.
    bool Listed(const Game::GridObject* object) const { return screen->FindListHolding(object) != nullptr; }
    // Runs the level until the worker is back in the pool.
    void UntilHome(Game::Workman* worker, const std::string& what) {
        // Set here so that tests which began with a direct report can also be stepped to the end.
        screen->state_ = GameScreen::Playing;
        harness->StepUntil([&] { return worker->GetParent() == nullptr; }, 3000, what);
    }
};

TEST_F(Completion, TheUnitsActionChoosesTheBranch) {
    Game::GridObject* stone = harness->Find("Stone_1");
    // Each row gives the action and trip kind before the report, then the kind and action expected
    // after it, and whether the stone is still the target.
    const struct {
        int action;
        int taskKind;
        int expectedKind;
        int expectedAction;
        bool expectedAtStone;
    } cases[] = {
        // Boats and no action only refresh.
        {Game::Boat, Game::ToTarget, Game::ToTarget, Game::Boat, true},
        {Game::BoatBag, Game::ToTarget, Game::ToTarget, Game::BoatBag, true},
        {Game::BoatWood, Game::ToTarget, Game::ToTarget, Game::BoatWood, true},
        {kNoAction, Game::ToTarget, Game::ToTarget, kNoAction, true},
        // Joy sends the worker on its way.
        {kJoy, Game::ToTarget, Game::ReturnHome, Game::Run, false},
        // A walk ends by its trip kind: the celebration starts the cheer, the work target the work.
        {Game::Run, Game::ToCelebration, Game::ToCelebration, kJoy, true},
        {Game::RunWood, Game::ToTarget, Game::ToTarget, kHack, true},
    };
    // One stone serves all the rows, because none of them finishes the work on it; a new worker is
    // placed for each.
    for (const auto& c : cases) {
        Game::Workman* worker = WorkerAt(stone, c.action, c.taskKind);
        screen->OnUnitTaskFinished(worker);
        EXPECT_EQ(worker->GetTaskKind(), c.expectedKind) << "action " << c.action;
        EXPECT_EQ(worker->GetAction(), c.expectedAction) << "action " << c.action;
        EXPECT_EQ(worker->GetTarget() == stone, c.expectedAtStone) << "action " << c.action;
    }
    // The last row ends a walk with the work target, so the hacking begins and the stone switches
    // to its working state.
    EXPECT_EQ(stone->GetState(), "ACT");
}

TEST_F(Completion, AnUpgradeScoresByTheLevelsItRose) {
    // Four different values, so the points tell which rule was applied.
    auto& rules = screen->gameSettings_.ScoreRulesSettings;
    rules.UpgradeBuildingLevel1 = 100;
    rules.UpgradeBuildingLevel2 = 200;
    rules.UpgradeBuildingLevel3 = 300;
    rules.UpgradeBuildingLevel4 = 400;
    // The rise in levels picks the points, not the level reached. One level gives a fixed 30; from
    // 0 to 2 is two levels and takes the first rule, 100; from 1 to 5 is four levels and takes the
    // third, 300. A rise of six, no rise, or a fall gives 0.
    const struct {
        int oldLevel;
        int newLevel;
        int points;
    } cases[] = {{1, 2, 30},  {0, 2, 100}, {0, 3, 200}, {1, 5, 300},
                 {0, 5, 400}, {0, 6, 0},   {3, 2, 0},   {2, 2, 0}};
    for (const auto& c : cases) {
        // Cleared for each case, since the points are added to the score.
        screen->score_ = 0;
        screen->ScoreUpgrade(c.oldLevel, c.newLevel);
        EXPECT_EQ(screen->score_, c.points) << c.oldLevel << " to " << c.newLevel;
    }
}

TEST_F(Completion, AChoppedTreeBecomesAStumpAndItsWoodComesHomeWithLabels) {
    Game::GridObject* tree = harness->Find("Tree_1");
    ASSERT_NE(tree, nullptr);
    // Yield and score are copied while the tree stands, because the chop puts a stump in its
    // place.
    const Game::GameResources wood = tree->GetResources("Produces");
    const int score = tree->Score;
    // With a yield of zero the later checks of the load and the stock would prove little.
    ASSERT_GT(wood.Wood, 0);
    const int woodBefore = Stock().Wood;
    // Counted before the dispatch takes a worker out; the same number must be back at the end.
    const int free = screen->GetFreeWorkerCount();
    screen->hovered_ = tree;
    ASSERT_TRUE(screen->DispatchToHovered("Chop"));
    Game::Workman* worker = screen->units_.back();
    screen->state_ = GameScreen::Playing;
    ASSERT_TRUE(
        harness->StepUntil([&] { return worker->GetAction() == kChop; }, 2000, "the walk to the tree"));
    EXPECT_EQ(tree->GetState(), "ACT");
    ASSERT_TRUE(
        harness->StepUntil([&] { return worker->GetTaskKind() == Game::ReturnHome; }, 2000, "the chop"));
    // The score is given when the chop ends, while the wood is still on the worker's back and
    // reaches the stock later.
    EXPECT_EQ(screen->score_, score);
    EXPECT_EQ(worker->Carried(), wood);
    Game::GridObject* stump = harness->Find("Tree_1");
    ASSERT_NE(stump, nullptr);
    EXPECT_EQ(stump->GetName(), "cutofftree");
    EXPECT_EQ(stump->GetState(), "CHANGE");
    // A stump keeps the tree's unique name but must not stay in trees_, where it would pass for a
    // tree.
    for (const auto& entry : screen->trees_) EXPECT_NE(entry.object, stump);
    // Counted just before the trip home, so that labels from earlier work are not taken for the
    // ones the delivery raises.
    const int labelsBefore = screen->GetTop()->GetChildCount();
    UntilHome(worker, "the way home");
    // Raised by the bag amount (the storehouse's share of it).
    EXPECT_EQ(Stock().Wood, std::min(woodBefore + wood.Wood + static_cast<int>(screen->GetBagAmount()),
                                     screen->GetStorageLimits().Wood));
    EXPECT_GT(screen->GetTop()->GetChildCount(), labelsBefore) << "no label rose";
    EXPECT_EQ(screen->GetFreeWorkerCount(), free);
    EXPECT_FALSE(Listed(worker));
}

TEST_F(Completion, AnUpgradeByOneLevelGivesThirtyPointsAndTheNewBuildingTakesTheOldOnesPlace) {
    auto* sawmill = Find<Game::Building>("Sawmill_1");
    ASSERT_NE(sawmill, nullptr);
    // The expected 30 points rest on this: a rise from level 1 to level 2 is a single level.
    ASSERT_EQ(sawmill->Level, 1u);
    sawmill->SetTransformTo("Built_2");
    // With no score of its own, the sawmill leaves the upgrade as the source of the points.
    sawmill->Score = 0;
    // Marked values for the bag offset and the slot, to show that both are carried over to the
    // replacement.
    sawmill->BagOffset = {3.0f, 4.0f};
    sawmill->slotPosition_ = Deku2D::Vector2{100.0f, 200.0f};
    Game::Workman* worker = WorkerAt(sawmill, Game::Build);
    screen->OnUnitTaskFinished(worker);
    EXPECT_EQ(screen->score_, 30);
    auto* upgraded = Find<Game::Building>("Sawmill_1");
    ASSERT_NE(upgraded, nullptr);
    EXPECT_NE(upgraded, sawmill);
    EXPECT_EQ(upgraded->Level, 2u);
    EXPECT_EQ(upgraded->BagOffset.x, 3.0f);
    ASSERT_TRUE(upgraded->slotPosition_.has_value());
    EXPECT_EQ(upgraded->slotPosition_->y, 200.0f);
    EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), upgraded), 1);
    // The old building must be gone from the list as the new one enters it, so the level never
    // counts the sawmill twice.
    EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), sawmill), 0);
    EXPECT_EQ(upgraded->GetState(), "CHANGE|RESET");
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
    // After pending removals have run, the shared unique name must lead to the upgraded building.
    harness->Step();
    EXPECT_EQ(harness->Find("Sawmill_1"), upgraded);
}

TEST_F(Completion, AHackedStoneLeavesEveryListAndTheGrid) {
    Game::GridObject* stone = harness->Find("Stone_1");
    Game::Workman* worker = WorkerAt(stone, kHack);
    screen->hovered_ = stone;
    screen->OnUnitTaskFinished(worker);
    EXPECT_FALSE(Listed(stone));
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
    EXPECT_NE(worker->GetTarget(), stone);
    // The lists drop the stone at once, but it remains a child of the grid until this step.
    harness->Step();
    EXPECT_EQ(harness->Find("Stone_1"), nullptr);
}

TEST_F(Completion, AHackedStoneNamedByATaskMarksItsTarget) {
    Game::LevelTask task;
    task.AddTarget("Stone_1");
    // Replaces the level's own tasks, so that index 0 is sure to be this one.
    screen->grid_->LevelSettings.Tasks = {task};
    Game::GridObject* stone = harness->Find("Stone_1");
    screen->OnUnitTaskFinished(WorkerAt(stone, kHack));
    screen->state_ = GameScreen::Playing;
    // A reference into the task list, so the wait below sees the mark being set on the level's
    // copy and not on the local task.
    const Game::LevelTask& marked = screen->grid_->LevelSettings.Tasks[0];
    // The target is marked when the comet arrives and not when the work ends, hence the wait.
    EXPECT_TRUE(harness->StepUntil([&] { return marked.IsDone(); }, 600, "the stone's comet"));
}

TEST_F(Completion, AKeyMarksTheFirstClosedDoorAndEachOpenedDoorUsesAKey) {
    // Key and door are both loaded from the stone template; their names alone make the level treat
    // them as such.
    Game::Obstacle* key = AddObstacle("res/json/Levels/templates/Stone.json>0", "Key");
    key->SetTransformTo("nothing");
    Game::Obstacle* door = AddObstacle("res/json/Levels/templates/Stone.json>0", "Door_close");
    door->SetTransformTo("nothing");
    screen->OnUnitTaskFinished(WorkerAt(key, kHack));
    EXPECT_EQ(screen->keysHeld_, 1);
    EXPECT_EQ(key->GetState(), "TAKE");
    // Taking the key changes the door's state straight away, before any worker goes to it.
    EXPECT_EQ(door->GetState(), "KEY_TAKEN");
    screen->OnUnitTaskFinished(WorkerAt(door, kHack));
    EXPECT_EQ(screen->keysHeld_, 0);
    // Both spellings of the name use up a key. The count goes from 1 to 0 and then to -1, as
    // finishing a door takes one off whatever is held.
    door->SetName("Door_Close");
    screen->OnUnitTaskFinished(WorkerAt(door, kHack));
    EXPECT_EQ(screen->keysHeld_, -1);
}

TEST_F(Completion, AnActiveManaAltarFillsTheManaAndGoesInactive) {
    auto* altar = mflect::object_as<Game::GridObject>(
        Engine::Utils::LoadActor("res/json/Levels/templates/Mana_altar.json>0", true));
    ASSERT_NE(altar, nullptr);
    altar->SetUniqueName("Altar_1");
    screen->grid_->AddChild(altar);
    altar->OnPlaced();
    altar->SetTransformTo("nothing");
    // The fill time and the current mana differ, so a filled bar (60) cannot be mistaken for an
    // untouched one (5).
    screen->hud_->manaFillTime_ = 60.0f;
    screen->hud_->mana_ = 5.0f;
    altar->SetState("INACTIVE", nullptr);
    screen->OnUnitTaskFinished(WorkerAt(altar, 8));
    EXPECT_EQ(screen->hud_->mana_, 5.0f) << "an inactive altar gave mana";
    altar->SetState("ACTIVE", nullptr);
    Game::Workman* worker = WorkerAt(altar, 8);
    screen->OnUnitTaskFinished(worker);
    EXPECT_EQ(screen->hud_->mana_, 60.0f);
    // Filling the mana also switches the altar off, so a second visit would give nothing, as the
    // first half of the test shows.
    EXPECT_TRUE(altar->HasState("INACTIVE"));
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
}

TEST_F(Completion, ATargetThatLeavesWhileItsWorkerWalksOrWorksSendsTheWorkerHome) {
    // The tavern's count-down would send a free worker for a hire meanwhile.
    screen->tavern_->timeoutPaused_ = true;
    // The first pass takes the stone away during the walk, the second after the hacking has begun.
    for (const bool working : {false, true}) {
        Game::GridObject* stone = harness->Find("Stone_1");
        ASSERT_NE(stone, nullptr);
        const int free = screen->GetFreeWorkerCount();
        // Kept for the new stone, which has to stand where the old one stood when the second pass
        // looks it up.
        const Deku2D::Vector2 place = stone->GetPosition();
        screen->hovered_ = stone;
        ASSERT_TRUE(screen->DispatchToHovered("Hack"));
        Game::Workman* worker = screen->units_.back();
        screen->state_ = GameScreen::Playing;
        if (working)
            ASSERT_TRUE(harness->StepUntil([&] { return worker->GetAction() == kHack; }, 2000, "the walk"));
        else
            harness->Step(3);
        // Another path (a blast, a script) takes the stone away.
        screen->ReleaseObject(stone, nullptr);
        // Deletion is scheduled after the release, so the screen lets go of the stone while it
        // still exists.
        stone->ScheduleDelete();
        UntilHome(worker, working ? "the way home from the work" : "the way home from the walk");
        EXPECT_EQ(screen->GetFreeWorkerCount(), free) << (working ? "working" : "walking");
        EXPECT_TRUE(screen->units_.empty());
        // The next stone of the level for the second pass.
        AddObstacle("res/json/Levels/templates/Stone.json>0", "Stone")->SetPosition(place);
    }
}

TEST_F(Completion, AFoundSecretLeavesItsRewardAndTheFinderCheersWithNoFurtherStep) {
    auto* secret = mflect::object_as<Game::GridObject>(
        Engine::Utils::LoadActor("res/json/Levels/templates/Secret1.json>0", true));
    ASSERT_NE(secret, nullptr);
    secret->SetUniqueName("Secret1_1");
    secret->SetPosition({400.0f, 300.0f});
    screen->grid_->AddChild(secret);
    secret->OnPlaced();
    const int found = screen->secretsFound_;
    Game::Workman* worker = WorkerAt(secret, 15);
    screen->OnUnitTaskFinished(worker);
    // The reward is expected as the first child of the grid, ahead of the objects already there.
    auto* reward = mflect::object_as<Game::GridObject>(screen->grid_->GetChild(0));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetResources("Produces"), Game::GameResources(0, 0, 0, 1, 0));
    EXPECT_EQ(reward->GetPosition().x, 400.0f);
    EXPECT_EQ(reward->GetPosition().y, 300.0f);
    EXPECT_FALSE(reward->Selectable);
    EXPECT_EQ(worker->GetAction(), kJoy);
    EXPECT_EQ(worker->GetTarget(), reward);
    EXPECT_FLOAT_EQ(worker->GetIdleDelay(), 1.5f);
    // The kind stays as it was: the finder cheers beside the reward for the idle delay and has not
    // yet been sent home.
    EXPECT_EQ(worker->GetTaskKind(), Game::ToTarget) << "the finder was ordered on";
    ASSERT_NE(screen->hoverTooltip_, nullptr);
    EXPECT_EQ(screen->hoverTooltip_->GetTitle(), Localize("TOOLTIP_SECRET_TITLE"));
    EXPECT_EQ(screen->secretsFound_, found + 1);
    // The secret is already counted as found, but leaves the grid in this step.
    harness->Step();
    EXPECT_EQ(harness->Find("Secret1_1"), nullptr);
}

TEST_F(Completion, ACollectedClockStaysForTheHudWhileOtherBonusObjectsOnlyLoseTheirHover) {
    // The names serve both as the child to load and as the start of the unique name, "Clock_1" and
    // "Boots_1".
    for (const char* name : {"Clock", "Boots"}) {
        auto* bonus = mflect::object_as<Game::GridObject>(
            Engine::Utils::LoadActor(std::string("res/json/Levels/templates/Bonus.json>") + name, true));
        ASSERT_NE(bonus, nullptr) << name;
        bonus->SetUniqueName(std::string(name) + "_1");
        bonus->SetTransformTo("");
        screen->grid_->AddChild(bonus);
        bonus->OnPlaced();
        // Hovered beforehand, so that losing the hover can be seen.
        screen->hovered_ = bonus;
        screen->OnUnitTaskFinished(WorkerAt(bonus, 8));
        EXPECT_FALSE(bonus->Selectable) << name;
        EXPECT_FALSE(bonus->Hoverable) << name;
        EXPECT_NE(screen->hovered_, bonus) << name;
        harness->Step();
        // The clock is handed over to the HUD's root and lives on there, while the boots are
        // removed from the grid.
        if (std::string(name) == "Clock") {
            EXPECT_EQ(bonus->GetParent(), screen->hud_->GetRoot()) << "the clock flew into the HUD";
        } else {
            EXPECT_EQ(harness->Find(std::string(name) + "_1"), nullptr) << name;
        }
    }
}

TEST_F(Completion, ATargetWithoutTemplateNameIsNoFlood) {
    Game::GridObject* stone = harness->Find("Stone_1");
    // An empty template name must match no flood stage, so the worker goes home as after any other
    // stone.
    stone->TemplateName.clear();
    stone->SetTransformTo("nothing");
    Game::Workman* worker = WorkerAt(stone, kHack);
    screen->OnUnitTaskFinished(worker);
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
}

}  // namespace
