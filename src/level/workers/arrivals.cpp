// A worker at the end of its path in a walking or flying action: what the arrival means is
// decided by its trip kind, coming home, a leg of a balloon trip, the work target or the
// celebration. Reaching the target sets the work up.
#include <string>
#include <vector>

#include "engine/core/log/crash_report.h"
#include "src/engine/sound_actor.h"
#include "src/grid/game_resources.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/unit_action.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_action_index.h"
#include "src/level/workers/unit_task_kind.h"

namespace {

// Each handler reads the action, load and balloonState_ left by the leg before, then sets the next
// path, action and task kind, and that kind picks the handler of the next arrival. A trip out by
// balloon runs through BoardBalloon, LandOutward and ReachTarget; the way back through
// WalkBackToBalloon, BoardBalloon, LandHomeward and, by DispatchUnit, ComeHome. In balloonState_,
// 4 is a flight from the first balloon to the second and 3 the reverse; boarding turns 1 into 4
// and 2 into 3.
constexpr int kJoy = 20;

// The flight's action by what the worker carries, the first matching row.
int CargoAction(const Game::GameResources& carried, int action, bool homeward) {
    // The empty load must be tested first: with all counts at zero it would also equal the wood
    // row below.
    if (carried.IsZero()) {
        const bool bombRun = action == Game::RunBomb || (homeward && action == Game::BaloonBomb);
        return bombRun ? Game::BaloonBomb : Game::Baloon;
    }
    // The load must be wood and nothing else: 3 wood gives BaloonWood, while 3 wood and 1 food
    // falls through to BaloonBag.
    if (carried == Game::GameResources(0, carried.Wood, 0, 0, 0)) return Game::BaloonWood;
    if (carried == Game::GameResources(0, 0, 0, 0, carried.Bombs)) return Game::BaloonBomb;
    return !homeward && action == Game::RunBomb ? Game::BaloonBomb : Game::BaloonBag;
}

// The walking action after a landing, from the flight's.
int LandedAction(int flight) {
    switch (flight) {
        case Game::BaloonBag:
            return Game::RunBag;
        case Game::BaloonBomb:
            return Game::RunBomb;
        case Game::BaloonWood:
            return Game::RunWood;
        default:
            return Game::Run;
    }
}

void ShowActor(Engine::Actor* actor, bool visible) {
    if (actor != nullptr) actor->SetVisible(visible);
}

}  // namespace

void GameScreen::OnUnitArrived(Game::Workman* unit) {
    switch (unit->GetTaskKind()) {
        case Game::ReturnHome:
            ComeHome(unit);
            break;
        case Game::ToBalloonOutward:
            BoardBalloon(unit, true);
            break;
        case Game::ToBalloonHomeward:
            BoardBalloon(unit, false);
            break;
        case Game::FlyingOutward:
            LandOutward(unit);
            break;
        case Game::ReturnViaBalloon:
            WalkBackToBalloon(unit);
            break;
        case Game::FlyingHomeward:
            LandHomeward(unit);
            break;
        case Game::ToCelebration:
            unit->SetAction(kJoy);
            break;
        default:
            // ReachTarget returns false when the target is gone and the worker was sent home, and
            // then no refresh follows.
            if (!ReachTarget(unit)) return;
            break;
    }
    RefreshAfterTask();
}

void GameScreen::ComeHome(Game::Workman* unit) {
    Game::GridObject* target = unit->GetTarget();
    // The null test matters because storehouse_ can be null too, and a missing target would then
    // match it.
    if (target != nullptr && (target == camp_ || target == storehouse_)) {
        if (unit->GetAction() == Game::RunBomb)
            if (Engine::SoundActor* fire = unit->FindFireSound()) fire->Stop();
        if (target == camp_)
            AddCampFreeWorkers(1);
        else
            AddStorehouseFreeWorkers(1);
    } else if (target != nullptr && target == tavern_) {
        FinishBuilding(tavern_, false);
    }
    Game::GameResources carried = unit->Carried();
    // The load is copied and then cleared, so it is paid out once and the pooled worker starts its
    // next trip empty.
    unit->Carried() = {};
    if (target != nullptr) {
        const int bag = static_cast<int>(GetBagAmount());
        if (bag > 0) {
            // The bag amount goes to each kind that was brought, not to the others: with a bag of
            // 2, a load of 3 wood and 1 food becomes 5 wood and 3 food, and stones stay at 0.
            for (int* count : {&carried.Food, &carried.Wood, &carried.Stones, &carried.Money, &carried.Bombs})
                if (*count > 0) *count += bag;
        }
        AddResources(carried, target);
    }
    unit->SetTarget(nullptr);
    UpdateWorkerAvailability();
    // Drops the callback that DispatchUnit installed for the way home, so it does not stay on a
    // worker waiting in the pool.
    unit->SetActionCallback(Game::Workman::WorkmanCallback{});
    unit->HideNoPathTooltip();
    // The worker leaves the map for the pool; the actor update skips it for the rest of the frame.
    ReleaseObject(unit, nullptr);
    workmanPool_.push_back(unit);
    unit->SetTaskKind(Game::ToTarget);
    unit->SetAction(Game::kNoUnitAction);
    unit->RemoveFromParent();
}

void GameScreen::BoardBalloon(Game::Workman* unit, bool outward) {
    unit->SetAction(CargoAction(unit->Carried(), unit->GetAction(), !outward));
    if (balloonState_ == 2)
        balloonState_ = 3;
    else if (balloonState_ == 1)
        balloonState_ = 4;
    std::vector<Game::GridCell> path;
    if (balloonRoute_ != nullptr) {
        // CellsFromIndexList empties the list it is given, so it gets a copy and the route keeps
        // its indices for the next flight.
        std::vector<int> route = balloonRoute_->route;
        const std::vector<Game::GridCell> cells = CellsFromIndexList(route);
        const Game::GridCell at = unit->GetCell();
        if (balloonState_ == 4) {
            // Keeps the cells after the worker's own, in route order: for route A B C D boarded at
            // A, the path is B C D.
            path = ReversePath(PathBefore(ReversePath(cells), at.Column, at.Row));
            ShowActor(balloonRoute_->firstBalloon, false);
        } else if (balloonState_ == 3) {
            // Keeps the cells before the worker's own, in reverse order: for route A B C D boarded
            // at D, the path is C B A.
            path = ReversePath(PathBefore(cells, at.Column, at.Row));
            ShowActor(balloonRoute_->secondBalloon, false);
        }
    }
    unit->SetPath(path, path.empty());
    // An outward flight keeps its target, because ReachTarget needs it after the landing and the
    // walk.
    if (!outward) unit->SetTarget(nullptr);
    unit->SetTaskKind(outward ? Game::FlyingOutward : Game::FlyingHomeward);
    unit->SetSpeed(gameSettings_.UnitBaloonSpeed);
    UpdateWorkerAvailability();
}

void GameScreen::LandOutward(Game::Workman* unit) {
    if (balloonState_ == 4 || balloonState_ == 3) {
        unit->SetPath(balloonPath_, false);
        const bool second = balloonState_ == 4;
        // A flight in state 4 ends at the second balloon and leaves 2, so boarding there starts
        // the flight back; one in state 3 ends at the first and leaves 0.
        balloonState_ = second ? 2 : 0;
        if (balloonRoute_ != nullptr)
            ShowActor(second ? balloonRoute_->secondBalloon : balloonRoute_->firstBalloon, true);
    }
    unit->SetAction(LandedAction(unit->GetAction()));
    unit->SetTaskKind(Game::ToTarget);
    balloonLanded_ = true;
    unit->SetSpeed(gameSettings_.UnitNormalSpeed);
    UpdateWorkerAvailability();
}

void GameScreen::WalkBackToBalloon(Game::Workman* unit) {
    balloonLanded_ = false;
    if (balloonState_ == 4)
        balloonState_ = 1;
    else if (balloonState_ == 3)
        balloonState_ = 2;
    if (unit->GetAction() != Game::RunBomb) unit->SetAction(Game::Run);
    // The same cells that led from the landing to the target, walked the other way.
    unit->SetPath(ReversePath(balloonPath_), false);
    unit->SetTaskKind(Game::ToBalloonHomeward);
    unit->SetTarget(nullptr);
    unit->SetSpeed(gameSettings_.UnitNormalSpeed);
    UpdateWorkerAvailability();
}

void GameScreen::LandHomeward(Game::Workman* unit) {
    if (balloonState_ == 4 || balloonState_ == 3) balloonState_ = 0;
    unit->SetSpeed(gameSettings_.UnitNormalSpeed);
    if (balloonRoute_ != nullptr) ShowActor(balloonRoute_->firstBalloon, true);
    UpdateWorkerAvailability();
    // The flying action has to be replaced before DispatchUnit, which puts off a unit in a balloon
    // action instead of looking for its way home.
    unit->SetAction(unit->GetAction() == Game::BaloonBomb ? Game::RunBomb : Game::Run);
    DispatchUnit(unit);
}
