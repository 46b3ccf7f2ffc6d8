// The level's tasks and their comets: short "r" names count at once, other names by a comet to
// the task's line; tasks without targets, targets reached out of order, comets launched while
// paused and comets that start at their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/engine/rich_text.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

// The tests set the level's tasks, reach a target by name and let the comets fly, then look at the
// targets, the tasks and the screen's state. Reach only starts the check: a comet's arrival may be
// what marks a target or a task as done, so LetCometsArrive comes before the final expectations.
// The screen is put into Playing first, because a win is taken only from there.
class Tasks : public LevelScreenTest {
protected:
    void SetUp() override {
        LevelScreenTest::SetUp();
        screen->state_ = GameScreen::Playing;
    }
    // Each inner list holds the targets of one task, and an empty one makes a task without
    // targets. The HUD is refreshed last, since the comets fly to its task lines and these must
    // match the new tasks.
    void SetTasks(const std::vector<std::vector<std::string>>& targets) {
        std::vector<Game::LevelTask>& tasks = grid->LevelSettings.Tasks;
        tasks.clear();
        for (const std::vector<std::string>& names : targets) {
            Game::LevelTask task;
            task.Text = "TASK";
            for (const std::string& name : names) task.AddTarget(name);
            tasks.push_back(task);
        }
        screen->RefreshHudTasks();
    }
    Game::GridObject* Reach(const std::string& name) {
        Game::GridObject* object = AddObject(name);
        // A fixed place on the level for the reached object, set before the check that may launch
        // a comet.
        object->Position = {120.0f, 160.0f};
        screen->CheckTasks(object);
        return object;
    }
    // Steps until every task comet has arrived; false when one is still flying after 10 s.
    bool LetCometsArrive() {
        // 625 frames of 16 ms make the 10 seconds; the limit turns a comet that never lands into a
        // failed test instead of an endless loop.
        for (int frame = 0; frame < 625 && !screen->taskComets_.empty(); ++frame) Step();
        return screen->taskComets_.empty();
    }
    const Game::LevelTask& Task(int index) const {
        return grid->LevelSettings.Tasks[static_cast<size_t>(index)];
    }
    // Accepts both states, so the answer does not depend on whether the celebration has already
    // begun during the steps that brought the comets in.
    bool Won() const {
        return screen->state_ == GameScreen::Won || screen->state_ == GameScreen::Celebrating;
    }
};

TEST_F(Tasks, ShortNamesStartingWithRCountAtOnceAndOtherNamesByComet) {
    struct Case {
        std::string name;
        bool immediate;
    };
    // The cases mark the limits of the rule: "r1" and "r12" count at once, "r123" is one character
    // too long, and the capital in "R12" does not match.
    const Case cases[] = {{"r12", true}, {"r1", true}, {"r123", false}, {"tree10", false}, {"R12", false}};
    for (const Case& c : cases) {
        Play(100.0f, 10.0f);
        // The second task stays open, so completing the first one cannot win the level.
        SetTasks({{c.name}, {"Other"}});
        Reach(c.name);
        EXPECT_EQ(Task(0).IsTargetDone(0), c.immediate) << c.name;
        // One comet either way: the target's, or the completion's of an immediate target.
        ASSERT_EQ(screen->taskComets_.size(), 1u) << c.name;
        EXPECT_TRUE(screen->taskComets_[0].comet->HasState("COMET"));
        EXPECT_EQ(screen->taskComets_[0].comet->GetParent(), Hud().GetTop());
        // Even an immediate target leaves its task open until the comet lands: for "r12" the
        // target is done here and the task is not.
        EXPECT_FALSE(Task(0).IsDone()) << c.name;
        ASSERT_TRUE(LetCometsArrive()) << c.name;
        EXPECT_TRUE(Task(0).IsTargetDone(0)) << c.name;
        EXPECT_TRUE(Task(0).IsDone()) << c.name;
        EXPECT_FALSE(Task(1).IsDone());
        EXPECT_FALSE(Won()) << "a task remains";
    }
}

TEST_F(Tasks, ATaskWithoutTargetsIsCompletedByTheFirstCheckAndTheLastTaskWinsTheLevel) {
    SetTasks({{}, {"Tree_1"}});
    // The name matches no target. The check still completes the empty task, without a comet, while
    // the task for Tree_1 stays open.
    Reach("Nothing_1");
    EXPECT_TRUE(Task(0).IsDone()) << "a name that is not immediate completes it at once";
    EXPECT_TRUE(screen->taskComets_.empty());
    Reach("Tree_1");
    ASSERT_TRUE(LetCometsArrive());
    EXPECT_TRUE(Task(1).IsDone());
    EXPECT_TRUE(Won());

    Play(100.0f, 10.0f);
    SetTasks({{}});
    // With an immediate name the same empty task waits for its completion comet, and the win waits
    // with it.
    Reach("r5");
    EXPECT_FALSE(Task(0).IsDone()) << "an immediate name completes it by comet";
    ASSERT_EQ(screen->taskComets_.size(), 1u);
    ASSERT_TRUE(LetCometsArrive());
    EXPECT_TRUE(Task(0).IsDone());
    EXPECT_TRUE(Won());
}

TEST_F(Tasks, TargetsReachedOutOfOrderCountEachAndTheTaskEndsWithTheLast) {
    SetTasks({{"Tree_1", "Bush_1"}});
    // Reaches the second target first: index 1 becomes done while index 0 stays open, so the order
    // in the list does not matter.
    Reach("Bush_1");
    ASSERT_TRUE(LetCometsArrive());
    EXPECT_FALSE(Task(0).IsTargetDone(0));
    EXPECT_TRUE(Task(0).IsTargetDone(1));
    EXPECT_FALSE(Task(0).IsDone());
    // A target already done does not fly again.
    Reach("Bush_1");
    EXPECT_TRUE(screen->taskComets_.empty());
    Reach("Tree_1");
    ASSERT_TRUE(LetCometsArrive());
    EXPECT_TRUE(Task(0).IsDone());
    EXPECT_TRUE(Won());
}

TEST_F(Tasks, AWinIsTakenOnlyFromPlay) {
    SetTasks({{"Tree_1"}});
    screen->state_ = GameScreen::Lost;
    Reach("Tree_1");
    // Moves the comets directly, for at most 60 x 0.1 = 6 seconds, so the test does not rest on
    // what a whole step does in a lost level.
    for (int i = 0; i < 60 && !screen->taskComets_.empty(); ++i) screen->UpdateTaskComets(0.1f);
    EXPECT_TRUE(Task(0).IsDone());
    // The task is still marked as done, but the loss stands.
    EXPECT_EQ(screen->state_, GameScreen::Lost);
}

TEST_F(Tasks, ATaskCometLaunchedWhilePausedStartsPausedAndABriefingCometDoesNot) {
    SetTasks({{"Tree_1"}});
    screen->paused_ = true;
    Reach("Tree_1");
    screen->LaunchBriefingComet({300.0f, 300.0f}, 0, nullptr);
    ASSERT_EQ(screen->taskComets_.size(), 1u);
    ASSERT_EQ(screen->briefingComets_.size(), 1u);
    // An empty state means the comet has not begun its flight animation; the briefing comet
    // launched under the same pause already has it.
    EXPECT_EQ(screen->taskComets_[0].comet->GetState(), "");
    EXPECT_TRUE(screen->briefingComets_[0].comet->HasState("COMET"));
    screen->paused_ = false;
    // Clears the flag first, then tells the comets; the waiting task comet takes up its COMET
    // state here.
    screen->SetCometsPaused(false);
    EXPECT_TRUE(screen->taskComets_[0].comet->HasState("COMET"));
}

TEST_F(Tasks, ACometThatStartsAtItsLineOrAtNoLineArrivesOnItsFirstUpdate) {
    SetTasks({{"Tree_1"}});
    const Engine::SpriteActor& line = *Hud().taskList_->GetInlineActors().at(0);
    // Position is the line's corner, so half the scaled size leads to its centre. A comet launched
    // from exactly there has no way to go.
    const Deku2D::Vector2 centre = {line.Position.x + line.Size.x / 2.0f * line.Scale.x,
                                    line.Position.y + line.Size.y / 2.0f * line.Scale.y};
    int arrivals = 0;
    screen->LaunchTaskComet(centre, 0, [&arrivals] { ++arrivals; });
    // Only one task is set, so index 7 has no line to fly to.
    screen->LaunchTaskComet({50.0f, 400.0f}, 7, [&arrivals] { ++arrivals; });
    EXPECT_EQ(arrivals, 0) << "nothing arrives inside the launch";
    for (const GameScreen::CometFlight& flight : screen->taskComets_) {
        // With no distance there is no direction either; it must stay 0 and not come from a
        // division by zero.
        EXPECT_EQ(flight.distance, 0.0f);
        EXPECT_EQ(flight.direction.x, 0.0f);
        EXPECT_EQ(flight.direction.y, 0.0f);
    }
    // Kept before the update, because the flight record is gone after the arrival while the comet
    // itself lives on in the HUD.
    Game::GridObject* comet = screen->taskComets_[0].comet;
    screen->UpdateTaskComets(0.016f);
    EXPECT_EQ(arrivals, 2);
    EXPECT_TRUE(screen->taskComets_.empty());
    EXPECT_TRUE(comet->HasState("EXPLOSION"));
    EXPECT_EQ(comet->GetParent(), Hud().GetTop()) << "the comet stays in the HUD";
}

// The burst flares over the task's icon and then goes, leaving the icon to show the task's state.
TEST_F(Tasks, AnArrivedCometsBurstFlaresAndIsGoneWithinASecond) {
    SetTasks({{"Tree_1"}});
    // The launch takes a null callback, for a comet whose arrival has nothing to report.
    screen->LaunchTaskComet({50.0f, 400.0f}, 0, nullptr);
    Game::GridObject* comet = screen->taskComets_[0].comet;
    ASSERT_TRUE(LetCometsArrive());
    auto* burst = mflect::object_as<Engine::SpriteActor>(comet->FindChild("Burst", true));
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsVisible()) << "the burst shows on arrival";
    // 60 updates of 16 ms make 0.96 seconds. The comet is updated directly, as its flight record
    // has already left the list.
    for (int step = 0; step < 60; ++step) comet->Update(0.016f);
    EXPECT_FALSE(burst->IsVisible()) << "the burst is gone after a second";
}

}  // namespace
