// Workers at the end of their paths on the easy level: coming home with the bag bonus, a
// bomber's fire, the cargo of a balloon flight, the balloon line over a trip out and back, bonus
// objects reached, the next bypass road revealed and a plot turned into its construction stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/workers/unit_action_index.h"
#include "src/level/workers/unit_task_kind.h"
#include "tests/level/easy_level.h"

namespace {

using Game::GameResources;

// The tests skip the walk itself: Walker puts a worker into the state it would have at the end of
// a path, and OnUnitTaskFinished is then called directly. What happens next depends on the task
// kind, the target, the action and the load. The sound hook is set after the base set-up, so
// sounds from opening the level are not recorded. It captures the fixture, so TearDown has to
// unset it before the fixture is gone.
class Arrivals : public test::EasyLevelTest {
protected:
    void SetUp() override {
        test::EasyLevelTest::SetUp();
        Engine::Utils::SetSoundEffectHook([this](const std::string& name) { sounds.push_back(name); });
    }
    void TearDown() override {
        Engine::Utils::SetSoundEffectHook({});
        test::EasyLevelTest::TearDown();
    }
    // SpawnWorker plays a sound of its own and enters the worker in the screen's units, so a test
    // that compares sounds must clear them after this call.
    Game::Workman* Walker(Game::GridObject* target, int action, int taskKind) {
        Game::Workman* worker = screen->SpawnWorker();
        worker->SetTarget(target);
        worker->SetAction(action);
        worker->SetTaskKind(taskKind);
        return worker;
    }
    // A bare object of the template name under the name, on one cell of the grid.
    Game::GridObject* AddBonus(const std::string& name, float timeout) {
        auto* bonus = new Game::GridObject;
        bonus->TemplateName = "Bonus";
        bonus->SetName(name);
        bonus->SetUniqueName(name + "_1");
        // The timeout given here comes back as the duration of the pickup when the bonus starts.
        bonus->InternalTimeout = timeout;
        bonus->UnitAction = "Action";
        bonus->SetGrid("0,0,1");
        bonus->SetPosition({400.0f, 400.0f});
        screen->grid_->AddChild(bonus);
        return bonus;
    }
    // The at() call throws if the level has no route named "north", where operator[] would quietly
    // add an empty one.
    GameScreen::BalloonRoute& North() { return screen->balloonRoutes_.at("north"); }

    std::vector<std::string> sounds;
};

// With a bag of 3, a load of 2 food and 5 stones arrives as 5 and 8: the bonus is added to each
// kind that is carried, and kinds at zero stay at zero. An empty load therefore earns nothing, and
// a bag of 0.9 adds nothing either.
TEST_F(Arrivals, AWorkerComingHomeDeliversWhatItCarriesRaisedByTheBagAndLeavesTheMap) {
    const struct {
        float bag;
        GameResources carried;
        GameResources delivered;
    } cases[] = {
        {3.0f, {2, 0, 5, 0, 0}, {5, 0, 8, 0, 0}},
        {3.0f, {}, {}},
        {0.9f, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}},
    };
    // The bag alone: the storehouse's share of the bag amount is the bonus tests'.
    Game::StorehouseRatios& ratios = screen->gameSettings_.StorehouseRatios;
    // With the ratios at zero, bagAmount_ is the whole bonus, whatever the storehouse's level.
    ratios.Lvl1 = ratios.Lvl2 = ratios.Lvl3 = 0.0f;
    for (const auto& c : cases) {
        // Starting from an empty stock, the stock afterwards is exactly what was delivered.
        Stock() = {0, 0, 0, 0, 0};
        screen->bagAmount_ = c.bag;
        const int resting = screen->campFreeWorkers_;
        Game::Workman* worker = Walker(screen->camp_, Game::RunBag, Game::ReturnHome);
        worker->Carried() = c.carried;
        // Drops the sound of the spawn, so that the one sound expected below is that of coming in.
        sounds.clear();
        screen->OnUnitTaskFinished(worker);
        EXPECT_EQ(Stock(), c.delivered) << "bag " << c.bag;
        EXPECT_EQ(sounds, std::vector<std::string>{"res/sounds/b_camp_in.ogg"});
        EXPECT_EQ(screen->campFreeWorkers_, resting + 1);
        EXPECT_EQ(worker->GetParent(), nullptr);
        // The worker goes back to the pool to be used again, so the checks from here on make sure
        // that nothing of this trip stays on it: load, task kind, action, callback, or a place in
        // one of the screen's lists.
        EXPECT_EQ(screen->workmanPool_.back(), worker);
        EXPECT_TRUE(worker->Carried().IsZero());
        EXPECT_EQ(worker->GetTaskKind(), Game::ToTarget);
        EXPECT_EQ(worker->GetAction(), Game::kNoUnitAction);
        EXPECT_FALSE(worker->GetActionCallback());
        EXPECT_EQ(screen->FindListHolding(worker), nullptr);
    }
}

TEST_F(Arrivals, ABomberComingHomeStopsItsFireAndOneWithoutTargetDeliversNothing) {
    Game::Workman* bomber = Walker(screen->storehouse_, Game::RunBomb, Game::ReturnHome);
    Engine::SoundActor* fire = bomber->FindFireSound();
    ASSERT_NE(fire, nullptr);
    // Setting the RunBomb action is enough to start the fire sound; the homecoming has to stop it,
    // or it would go on playing on a pooled worker.
    ASSERT_TRUE(fire->IsPlaying());
    const int resting = screen->storehouseFreeWorkers_;
    screen->OnUnitTaskFinished(bomber);
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(screen->storehouseFreeWorkers_, resting + 1);

    const GameResources before = Stock();
    // Without a target there is no home to deliver to. The load is lost and the stock unchanged,
    // but the worker still leaves the map.
    Game::Workman* lost = Walker(nullptr, Game::RunBag, Game::ReturnHome);
    lost->Carried() = {1, 1, 1, 1, 1};
    screen->OnUnitTaskFinished(lost);
    EXPECT_EQ(Stock(), before);
    EXPECT_EQ(lost->GetParent(), nullptr);
}

// Wood alone flies as BaloonWood, a load with bombs as BaloonBomb and a mixed load as BaloonBag.
// An outward rider in RunBomb flies as BaloonBomb whatever it carries. Homeward the load decides,
// so the same RunBomb rider with food and wood gets BaloonBag; with an empty load, a rider already
// in BaloonBomb keeps it.
TEST_F(Arrivals, TheFlightsActionFollowsTheCargo) {
    const struct {
        bool outward;
        GameResources carried;
        int action;
        int flight;
    } cases[] = {
        {true, {}, Game::Run, Game::Baloon},
        {true, {}, Game::RunBomb, Game::BaloonBomb},
        {false, {}, Game::Run, Game::Baloon},
        {false, {}, Game::BaloonBomb, Game::BaloonBomb},
        {true, {0, 3, 0, 0, 0}, Game::RunBag, Game::BaloonWood},
        {false, {0, 3, 0, 0, 0}, Game::RunBag, Game::BaloonWood},
        {true, {0, 0, 0, 0, 2}, Game::RunBag, Game::BaloonBomb},
        {false, {0, 0, 0, 0, 2}, Game::RunBag, Game::BaloonBomb},
        {true, {1, 3, 0, 0, 0}, Game::RunBag, Game::BaloonBag},
        {true, {1, 3, 0, 0, 0}, Game::RunBomb, Game::BaloonBomb},
        {false, {1, 3, 0, 0, 0}, Game::RunBomb, Game::BaloonBag},
    };
    for (const auto& c : cases) {
        Game::Workman* rider =
            Walker(screen->camp_, c.action, c.outward ? Game::ToBalloonOutward : Game::ToBalloonHomeward);
        rider->Carried() = c.carried;
        screen->OnUnitTaskFinished(rider);
        EXPECT_EQ(rider->GetAction(), c.flight) << (c.outward ? "outward " : "homeward ") << c.action;
        EXPECT_EQ(rider->GetTaskKind(), c.outward ? Game::FlyingOutward : Game::FlyingHomeward);
        // The outward rider keeps its target for the time after the landing; the homeward one
        // drops it.
        EXPECT_EQ(rider->GetTarget() == nullptr, !c.outward);
    }
}

// The legs build on each other: the same rider and route go through them in order, so a leg moved
// or removed changes what the later ones start from. The state runs from 1 through 4, 2, 2 and 3
// to 0. No balloon is shown during a flight; otherwise the one at the side where it stands is.
TEST_F(Arrivals, TheBalloonLineFollowsATripOutAndBack) {
    GameScreen::BalloonRoute& route = North();
    ASSERT_NE(route.firstBalloon, nullptr);
    ASSERT_NE(route.secondBalloon, nullptr);
    ASSERT_FALSE(route.route.empty());
    screen->balloonRoute_ = &route;
    screen->balloonPath_ = {{20, 20}, {21, 20}};
    // A route is a list of cell indices, row by row with 66 columns, so 133 would be column 1 of
    // row 2. The rider is put on the first of them.
    const Game::GridCell start{route.route.front() % 66, route.route.front() / 66};
    Game::Workman* rider = Walker(Find("Tree_1"), Game::Run, Game::ToBalloonOutward);
    rider->SetPositionAndCell({start.Column * 16.0f, start.Row * 16.0f});
    screen->balloonState_ = 1;
    // Hidden beforehand, so that its appearance after the outward flight is the landing's doing.
    route.secondBalloon->SetVisible(false);

    const struct {
        int taskKind;
        int state;
        bool firstShown;
        bool secondShown;
        int action;
    } legs[] = {
        {Game::ToBalloonOutward, 4, false, false, Game::Baloon},
        {Game::FlyingOutward, 2, false, true, Game::Run},
        {Game::ReturnViaBalloon, 2, false, true, Game::Run},
        {Game::ToBalloonHomeward, 3, false, false, Game::Baloon},
        {Game::FlyingHomeward, 0, true, false, Game::Run},
    };
    for (const auto& leg : legs) {
        // The task kind is set by hand for each leg because no path is walked here; action,
        // balloons and state carry over from the leg before.
        rider->SetTaskKind(leg.taskKind);
        screen->OnUnitTaskFinished(rider);
        EXPECT_EQ(screen->balloonState_, leg.state) << "leg " << leg.taskKind;
        EXPECT_EQ(route.firstBalloon->IsVisible(), leg.firstShown) << "leg " << leg.taskKind;
        EXPECT_EQ(route.secondBalloon->IsVisible(), leg.secondShown) << "leg " << leg.taskKind;
        EXPECT_EQ(rider->GetAction(), leg.action) << "leg " << leg.taskKind;
        if (leg.taskKind == Game::ToBalloonOutward) {
            EXPECT_FALSE(rider->GetPath().empty()) << "no flight path";
        }
        // The flag is up after the landing alone; the next leg, with the balloon's state
        // unchanged, already finds it cleared.
        EXPECT_EQ(screen->balloonLanded_, leg.taskKind == Game::FlyingOutward) << "leg " << leg.taskKind;
    }
    EXPECT_EQ(rider->GetTaskKind(), Game::ReturnHome) << "the landed rider was not sent home";
}

// Both bonuses are built alike, with the same timeout and unit action, so the name alone makes the
// difference. At the clock the worker keeps its target and takes up the object's action; at the
// boots the pickup is running before the worker has turned for home.
TEST_F(Arrivals, AClockIsWorkedOnWhileOtherBonusesStartAtOnceAndTheWorkerRunsOff) {
    Game::GridObject* clock = AddBonus("Clock", 5.0f);
    Game::Workman* worker = Walker(clock, Game::Run, Game::ToTarget);
    screen->OnUnitTaskFinished(worker);
    EXPECT_TRUE(screen->bonusPickups_.empty());
    EXPECT_EQ(worker->GetAction(), Game::FindUnitAction("Action"));
    EXPECT_EQ(worker->GetTarget(), clock);

    Game::GridObject* boots = AddBonus("Boots", 5.0f);
    worker = Walker(boots, Game::Run, Game::ToTarget);
    screen->OnUnitTaskFinished(worker);
    ASSERT_EQ(screen->bonusPickups_.size(), 1u);
    EXPECT_EQ(screen->bonusPickups_[0]->bonus, boots);
    EXPECT_EQ(screen->bonusPickups_[0]->duration, 5.0f);
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
    EXPECT_EQ(worker->GetAction(), Game::Run);
}

TEST_F(Arrivals, ReachingABypassRoadRevealsTheNextOne) {
    auto* first = Find<Game::BypassRoad>("RoadA_1");
    auto* second = Find<Game::BypassRoad>("RoadB_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second road has to start out hidden, or its being shown below would prove nothing.
    ASSERT_FALSE(second->shown_);
    Game::Workman* worker = Walker(first, Game::Run, Game::ToTarget);
    screen->OnUnitTaskFinished(worker);
    EXPECT_TRUE(second->shown_);
    EXPECT_TRUE(second->IsVisible());
    // The road just reached can no longer be picked or hovered, while the worker begins to dig
    // there.
    EXPECT_FALSE(first->Selectable);
    EXPECT_FALSE(first->Hoverable);
    EXPECT_EQ(worker->GetAction(), Game::FindUnitAction("Dig"));
}

TEST_F(Arrivals, APlotTurnsIntoItsConstructionStageOnArrivalAndKeepsItsName) {
    auto* plot = mflect::object_as<Game::Obstacle>(
        Engine::Utils::LoadActor("res/json/Levels/templates/Stone.json>0", true));
    ASSERT_NE(plot, nullptr);
    plot->SetName("NotBuilt_x");
    plot->SetUniqueName("Plot_1");
    // Names the object the plot is to turn into.
    plot->SetTransformTo("Stone");
    plot->SetPosition({480.0f, 480.0f});
    screen->grid_->AddChild(plot);
    plot->OnPlaced();
    // The plot is not part of the level's data, so it is entered in the obstacle list by hand; the
    // replacement must then take over that entry.
    screen->obstacles_.push_back(plot);
    Game::Workman* worker = Walker(plot, Game::Run, Game::ToTarget);
    screen->OnUnitTaskFinished(worker);
    Game::GridObject* stage = harness->Find("Plot_1");
    ASSERT_NE(stage, nullptr);
    // A new object answers to the old unique name. The worker's target and the obstacle list have
    // to move to it, once and without leaving the plot behind, since both held pointers to the
    // plot.
    EXPECT_NE(stage, plot);
    EXPECT_EQ(worker->GetTarget(), stage);
    EXPECT_EQ(stage->GetState(), "CHANGE|RESET|ACT");
    EXPECT_EQ(std::count(screen->obstacles_.begin(), screen->obstacles_.end(), stage), 1);
    EXPECT_EQ(screen->FindListHolding(plot), nullptr);
    // One frame with the replacement in place, to run the level after the exchange.
    harness->Step();
}

TEST_F(Arrivals, AWorkerReachingATargetThatLeftGoesHome) {
    Game::Workman* worker = Walker(nullptr, Game::Run, Game::ToTarget);
    screen->OnUnitTaskFinished(worker);
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
}

}  // namespace
