// The win: who waits for whom, the workers that walk out to cheer, the countdown with its
// fireworks and the darkening.
#include <gtest/gtest.h>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

// The action number expected of a worker that is cheering.
constexpr int kJoy = 20;

class Win : public LevelScreenTest {
protected:
    // Loads a worker from its template rather than taking one from the pool, so it has to be
    // entered in units_ by hand as well as added to the grid.
    Game::Workman* AddWorker(int action) {
        Engine::Actor* actor = Engine::Utils::LoadActor("res/json/Levels/templates/Workman.json>0", true);
        auto* worker =
            static_cast<Game::Workman*>(mflect::object_cast(actor, Game::Workman::StaticTypeInfo()));
        grid->AddChild(worker);
        worker->SetAction(action);
        screen->units_.push_back(worker);
        return worker;
    }
};

TEST_F(Win, BoatAndBalloonTripsHoldTheCelebrationWhileBombAndWoodBalloonsCheerAtOnce) {
    Play(100.0f, 10.0f);
    Game::Workman* boat = AddWorker(16);
    Game::Workman* balloon = AddWorker(24);
    Game::Workman* bombs = AddWorker(25);
    Game::Workman* wood = AddWorker(26);
    Game::Workman* runner = AddWorker(0);
    screen->WinLevel();
    Step();
    EXPECT_EQ(screen->state_, GameScreen::Celebrating);
    EXPECT_EQ(screen->winWaitUnits_, (std::vector<Game::Workman*>{boat, balloon}));
    for (Game::Workman* worker : {bombs, wood, runner}) EXPECT_EQ(worker->GetAction(), kJoy);

    // The countdown starts once the last trip is over: 3 s plus at most one step.
    Step(50);
    // The countdown still stands at its full 3 s after 51 steps, because two workers are being
    // waited for.
    EXPECT_EQ(screen->winCountdown_, 3.0f);
    boat->SetAction(0);
    balloon->SetAction(0);
    Step();
    EXPECT_TRUE(screen->winWaitUnits_.empty());
    int frames = 0;
    // 3 s at 16 ms are 187.5 steps, hence 188, or 189 with one step of slack. The limit of 400
    // keeps a countdown that never ends from hanging the test.
    while (screen->state_ == GameScreen::Celebrating && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_EQ(screen->state_, GameScreen::Over);
    EXPECT_GE(frames, 188);
    EXPECT_LE(frames, 189);
    EXPECT_TRUE(screen->levelOver_);
    EXPECT_TRUE(Hud().paused_);
}

TEST_F(Win, TheCelebrationFiresTheFireworksAndDarkensTheScreen) {
    Play(100.0f, 10.0f);
    std::vector<float> firstFiring;
    // The first firing times are copied before the win, since nextTime moves on once a firework
    // has gone off.
    for (const GameScreen::FireworkEntry& entry : screen->fireworkSchedule_)
        firstFiring.push_back(entry.nextTime);
    screen->WinLevel();
    Step(170);  // 2.7 s of countdown
    ASSERT_EQ(screen->state_, GameScreen::Celebrating);
    for (size_t i = 0; i < firstFiring.size(); ++i) {
        SCOPED_TRACE(i);
        // 170 steps are 2.72 s, so a point due before 2.6 s must have fired; one due later may not
        // have, and is not checked for the state.
        if (firstFiring[i] < 2.6f) {
            EXPECT_TRUE(screen->fireworkPoints_[i]->HasState("SALUT"));
        }
        EXPECT_LT(screen->fireworkSchedule_[i].nextTime, screen->fireworkClock_ + 3.0f);
    }
    EXPECT_TRUE(screen->GetDarkening()->IsVisible());
    // Black with an alpha of 0x80, which is about half opaque.
    EXPECT_EQ(screen->GetDarkening()->Color.ToArgb(), 0x80000000u);
}

TEST_F(Win, RestingWorkersWalkToReachableJoyCellsAndStayWhenTheyRunOut) {
    Play(100.0f, 10.0f);
    auto* camp = new Game::Camp;
    camp->SetUniqueName("Camp");
    camp->SetPosition({160.0f, 160.0f});
    // Three joy cells, the middle one walled in.
    camp->SetJoyCells("4,0,1,6,0,1,8,0,1");
    grid->AddChild(camp);
    // The camp at 160, 160 stands on cell 10, 10, so its joy cells are columns 14, 16 and 18 of
    // row 10. Setting columns 16 and 17 of rows 10 and 11 to '0' blocks the middle one.
    std::string cells(Game::GridLayer::kCells, '1');
    for (int column = 16; column <= 17; ++column)
        for (int row = 10; row <= 11; ++row)
            cells[static_cast<size_t>(column + row * Game::Grid::kColumns)] = '0';
    grid->SetCellsData(cells);
    // The path map is rebuilt after the cells change, so that the path search knows about the
    // wall.
    grid->BuildPathMap();
    screen->camp_ = camp;
    screen->buildings_.push_back(camp);
    screen->campFreeWorkers_ = 3;
    screen->WinLevel();
    Step();
    // Three workers rest but two joy cells can be reached: two set out and one stays in the camp.
    EXPECT_EQ(screen->campFreeWorkers_, 1);
    ASSERT_EQ(screen->units_.size(), 2u);
    for (Game::Workman* worker : screen->units_) EXPECT_EQ(worker->GetTaskKind(), 7);
    EXPECT_EQ(screen->workmanPool_.size(), 3u);
    EXPECT_EQ(camp->GetAnimGroupId(), "JOY");
}

}  // namespace
