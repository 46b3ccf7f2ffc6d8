// Road blasts on the first sample level with bombs, the second episode's first: a worker plants
// a bomb by the rock over the head of the bypass chain, the fuse burns the rock's ActionTimeout,
// and the explosion shakes the map, opens the road the rock alone covered and leaves the
// crater's final form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/bomb.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "tests/level/script_event_recorder.h"
#include "tests/support/level_harness.h"

namespace {

// Fixture that loads the level on a fresh profile and plants bombs without the walk that leads to
// them in play. WorkerFacing finds a place by the rock from which a new worker looks the wanted
// way, Plant hands that worker to PlantBomb, and the harness then steps the level until the fuse
// runs out. Crater finds what the blast leaves among the obstacles.
class Blast : public ::testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        harness = std::make_unique<test::LevelHarness>("res/json/levels/level2_01.json");
        screen = harness->Screen();
        ASSERT_NE(screen, nullptr) << "the level was refused";
        // The level is put straight into play, so the tests do not go through its opening.
        screen->state_ = GameScreen::Playing;
        rock = harness->Find("Rock_1");
        ASSERT_NE(rock, nullptr);
    }

    // A worker beside the rock that faces it from the given direction, or null.
    Game::Workman* WorkerFacing(int facing) {
        Game::Workman* worker = screen->SpawnWorker();
        worker->SetTarget(rock);
        // The 24 spots around the rock are tried 24 pixels apart, up to two steps each way, and
        // the first with the right facing is kept. With dx -1 and dy 0 the worker stands 24 pixels
        // left of the rock.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                worker->SetPosition({rock->GetPosition().x + 24.0f * dx, rock->GetPosition().y + 24.0f * dy});
                worker->UpdateFacing();
                // The middle spot is the rock's own position, from which there is no direction to
                // face.
                if ((dx != 0 || dy != 0) && worker->GetFacing() == facing) return worker;
            }
        }
        return nullptr;
    }
    // The worker always stands by the rock, even when the bomb is meant for another target. The
    // returned bomb is the newest in bombs_, so a test can shorten its fuse before the first step.
    Game::Bomb* Plant(Game::GridObject* target, int facing = 0) {
        Game::Workman* worker = WorkerFacing(facing);
        EXPECT_NE(worker, nullptr);
        screen->PlantBomb(nullptr, target, worker);
        return screen->bombs_.back();
    }
    // The step count of the seconds at 16 ms a step.
    static int Steps(float seconds) { return static_cast<int>(seconds / 0.016f); }
    Game::Obstacle* Crater() const {
        // The first match is returned, so with several craters this does not tell which blast left
        // it.
        for (Game::Obstacle* obstacle : screen->obstacles_)
            if (obstacle->TemplateName == "Crater_Big") return obstacle;
        return nullptr;
    }

    std::unique_ptr<test::LevelHarness> harness;
    GameScreen* screen = nullptr;
    Game::GridObject* rock = nullptr;
};

TEST_F(Blast, TheBombStandsByTheWorkersFacing) {
    for (const int facing : {0, 3, 5, 7}) {
        SCOPED_TRACE(facing);
        Game::Workman* worker = WorkerFacing(facing);
        ASSERT_NE(worker, nullptr);
        // The position is read before planting, so the expected place does not depend on what
        // PlantBomb does with the worker.
        const Deku2D::Vector2 from = worker->GetPosition();
        screen->PlantBomb(nullptr, rock, worker);
        Game::GridObject* bombObject = screen->bombs_.back()->GetBombObject();
        // Halving the facing picks one of four offsets: 0 gives 0, 3 gives 1, 5 gives 2 and 7
        // gives 3.
        const Deku2D::Vector2 offset = screen->bombOffsets_[static_cast<size_t>(facing / 2)];
        EXPECT_FLOAT_EQ(bombObject->GetPosition().x, from.x + offset.x);
        EXPECT_FLOAT_EQ(bombObject->GetPosition().y, from.y + offset.y);
        EXPECT_EQ(screen->grid_->GetChild(0), bombObject);
        EXPECT_TRUE(bombObject->HasState("ACT"));
        EXPECT_EQ(screen->bombs_.back()->displayObject_, rock);
    }
    EXPECT_FLOAT_EQ(screen->bombOffsets_[2].x, -42.0f);
    EXPECT_FLOAT_EQ(screen->bombOffsets_[2].y, -12.0f);
}

TEST_F(Blast, TheFuseBurnsTheObjectsActionTimeout) {
    // The time must be set before planting, because the bomb takes its fuse from the object at
    // that moment.
    rock->ActionTimeout = 2.0f;
    Game::Bomb* bomb = Plant(rock);
    EXPECT_FLOAT_EQ(bomb->fuseTime_, 2.0f);
    // This stops two steps short of the fuse's end and the four steps below carry it past, so
    // rounding in the step time cannot tip either check.
    harness->Step(Steps(2.0f) - 2);
    EXPECT_EQ(screen->bombs_.size(), 1u);
    EXPECT_FALSE(screen->shaking_);
    harness->Step(4);
    EXPECT_TRUE(screen->bombs_.empty());
    EXPECT_TRUE(screen->shaking_);
}

TEST_F(Blast, TheExplosionOpensTheRoadTheRockAloneCoveredAndLeavesTheCrater) {
    auto* head = static_cast<Game::BypassRoad*>(harness->Find("RoadA_1"));
    auto* second = static_cast<Game::BypassRoad*>(harness->Find("RoadB_1"));
    head->SetVisible(false);
    second->SetVisible(false);
    second->shown_ = true;  // revealed, but the stone still covers it
    // The rock is gone after the blast, so its score and position are read now.
    const int score = screen->score_ + rock->Score;
    const Deku2D::Vector2 place = rock->GetPosition();
    // The lambda reads the live list, so it can be called before and after the blast to compare
    // the two counts.
    const auto rocks = [this] {
        return std::count_if(screen->obstacles_.begin(), screen->obstacles_.end(),
                             [](const Game::Obstacle* obstacle) { return obstacle->TemplateName == "Rock"; });
    };
    const auto rocksBefore = rocks();
    test::ScriptEventRecorder events(*screen->grid_);
    Plant(rock);
    harness->StepUntil([&] { return screen->bombs_.empty(); }, Steps(3.0f), "the explosion");

    EXPECT_TRUE(head->Visible);
    EXPECT_FALSE(second->Visible);
    EXPECT_EQ(screen->score_, score);
    // Both replacements are done by the time the bomb leaves the list; the blow event follows only
    // within the next half second.
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"replace", "replace"}));
    Game::Obstacle* crater = Crater();
    ASSERT_NE(crater, nullptr);
    EXPECT_EQ(crater->UniqueName, "Rock_1");
    EXPECT_TRUE(crater->HasState("MADE"));
    EXPECT_EQ(crater->GetName(), "CraterMade");
    // The crater sits 8 pixels right of and below the rock's position.
    EXPECT_FLOAT_EQ(crater->GetPosition().x, place.x + 8.0f);
    EXPECT_FLOAT_EQ(crater->GetPosition().y, place.y + 8.0f);
    EXPECT_EQ(rocks(), rocksBefore - 1) << "the blasted rock is still an obstacle";
    harness->Step(Steps(0.5f));
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"replace", "replace", "blow"}));
    // The same pointer shows that the crater was not replaced once more after the blow.
    EXPECT_EQ(Crater(), crater);
}

TEST_F(Blast, ABlastedBuildingLeavesTheBuildingsAndItsCraterIsNone) {
    auto* farm = static_cast<Game::Building*>(
        mflect::object_cast(Engine::Utils::LoadActor("res/json/Levels/templates/Farm.json>1", true),
                            Game::Building::StaticTypeInfo()));
    ASSERT_NE(farm, nullptr);
    farm->SetUniqueName("Farm_9");
    farm->SetTransformTo("2");
    farm->SetPosition({480.0f, 400.0f});
    screen->grid_->AddChild(farm);
    farm->OnPlaced();
    // The farm is entered by hand, as it did not come with the level; otherwise the check that it
    // leaves the list would prove nothing.
    screen->buildings_.push_back(farm);
    Plant(farm)->fuseTime_ = 0.1f;
    harness->StepUntil([&] { return screen->bombs_.empty(); }, Steps(3.0f), "the explosion");
    harness->Step();
    for (Game::Building* building : screen->buildings_) {
        // Names are compared instead of the farm's pointer, which may be dead by now. The crater
        // inherits Farm_9, so this also catches a crater listed as a building.
        EXPECT_NE(building->UniqueName, "Farm_9");
        EXPECT_NE(building->TemplateName, "Crater_Big");
    }
    ASSERT_NE(Crater(), nullptr);
    EXPECT_EQ(Crater()->UniqueName, "Farm_9");
}

TEST_F(Blast, TwoFusesEndingInOneStepBothExplode) {
    Game::GridObject* stone = harness->Find("Stone_1");
    ASSERT_NE(stone, nullptr);
    Plant(rock)->fuseTime_ = 0.5f;
    // No step runs between the two plantings, so both fuses reach zero in the same update, and
    // removing one bomb from the list must not lose the other.
    Plant(stone)->fuseTime_ = 0.5f;
    harness->Step(Steps(0.5f) + 2);
    EXPECT_TRUE(screen->bombs_.empty());
    int craters = 0;
    // The comparison counts as 1 or 0, so the sum is the number of craters.
    for (Game::Obstacle* obstacle : screen->obstacles_) craters += obstacle->TemplateName == "Crater_Big";
    EXPECT_EQ(craters, 2);
    // Nothing is checked after this; the half second lets what follows both blasts run through.
    harness->Step(Steps(0.5f));
}

TEST_F(Blast, AClickedBombLeavesTheClickAndTheHoverWhenItExplodes) {
    Game::Bomb* bomb = Plant(rock);
    bomb->fuseTime_ = 0.5f;
    Game::GridObject* bombObject = bomb->GetBombObject();
    screen->hovered_ = bombObject;
    screen->OnLMouseButtonDown(bombObject->GetPosition(), false, "", false);
    ASSERT_EQ(screen->lastClicked_, bombObject);
    // The hover is set again because the click may have changed it, and the explosion must find
    // the bomb in both pointers.
    screen->hovered_ = bombObject;
    harness->StepUntil([&] { return screen->bombs_.empty(); }, Steps(1.0f), "the explosion");
    // Both pointers must be cleared with the bomb's object, or the next click or hover would read
    // freed memory.
    EXPECT_EQ(screen->lastClicked_, nullptr);
    EXPECT_EQ(screen->hovered_, nullptr);
    screen->OnLMouseButtonDown({0.0f, 0.0f}, true, "", false);  // a confirmed click reads lastClicked_
    harness->Step();
}

TEST_F(Blast, TheShakeFadesOverItsDurationAndEnds) {
    screen->shakeDuration_ = 2.0f;
    screen->shakeTime_ = 0.0f;
    screen->shaking_ = true;
    screen->UpdateShake(1.0f);
    // Halfway through the 2 seconds the map swings by up to 5 pixels across but only 1 down.
    EXPECT_FLOAT_EQ(screen->grid_->GetPosition().x, static_cast<float>(std::sin(100.0) * 5.0));
    EXPECT_FLOAT_EQ(screen->grid_->GetPosition().y, static_cast<float>(std::sin(50.0)));
    screen->UpdateShake(1.0f);
    // Reaching the duration exactly does not end the shake; it takes a step beyond it, here to
    // 2.016 seconds.
    EXPECT_TRUE(screen->shaking_);
    screen->UpdateShake(0.016f);
    EXPECT_FALSE(screen->shaking_);
    // The end puts the map back to exactly zero, so no remainder of the last swing stays behind.
    EXPECT_EQ(screen->grid_->GetPosition().x, 0.0f);
    EXPECT_EQ(screen->grid_->GetPosition().y, 0.0f);
}

}  // namespace
