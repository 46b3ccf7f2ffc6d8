// Sending a worker: the choice between the camp, the storehouse and the idle units by the
// shortest path to the hovered object, and the way home of a worker whose task is over.
#include <climits>
#include <string>
#include <vector>

#include "engine/core/log/crash_report.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/unit_action.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_action_index.h"
#include "src/level/workers/unit_task_kind.h"
#include "src/widgets/tooltip.h"

namespace {

// Every "Boat" on the cells of the path, by the object marked at each cell's pixel position.
template <class Visit>
void ForEachBoatOn(const Game::Grid& grid, const std::vector<Game::GridCell>& path, Visit visit) {
    // A boat lying on several cells of the path is visited once per cell, so the visitor must bear
    // repeated calls.
    for (const Game::GridCell& cell : path) {
        Game::GridObject* object = grid.GetObjectAtPoint(cell.Column * 16, cell.Row * 16);
        if (object != nullptr && object->GetTemplateName() == "Boat") visit(object);
    }
}

}  // namespace

void GameScreen::DispatchUnit(Game::Workman* unit) {
    // A copy, because the unit's own name may be cleared below while the choice of action still
    // depends on it.
    const std::string targetName = unit->GetTargetName();
    if (!targetName.empty()) slotRestoreTimers_.emplace(targetName, slotReturnDelay_);
    // A unit in a balloon action is not given a path here. It is marked for the homeward balloon
    // and put on the deferred list.
    if (Game::IsBalloonAction(unit->GetAction())) {
        balloonState_ = 3;
        unit->SetTaskKind(Game::ToBalloonHomeward);
        UpdateWorkerAvailability();
        deferredUnits_.push_back(unit);
        return;
    }
    // The search unit is set for these two searches and cleared right after, so the later balloon
    // search runs without it.
    grid_->SetSearchUnit(unit);
    unit->SetTaskKind(Game::ReturnHome);
    const Game::GridCell from = unit->GetCell();
    std::vector<Game::GridCell> campPath, storehousePath;
    const Game::GridCell campDoor = camp_->GetEntranceCell();
    const bool toCamp = grid_->FindPathTo(campPath, from.Column, from.Row, campDoor.Column, campDoor.Row);
    bool toStorehouse = false;
    if (storehouse_ != nullptr) {
        const Game::GridCell door = storehouse_->GetEntranceCell();
        toStorehouse = grid_->FindPathTo(storehousePath, from.Column, from.Row, door.Column, door.Row);
    }
    grid_->SetSearchUnit(nullptr);

    Game::GridObject* home = camp_;
    std::vector<Game::GridCell>* homePath = &campPath;
    std::vector<Game::GridCell> balloonPath;
    bool viaBalloon = false;
    // The storehouse wins when the camp is out of reach or strictly farther: 11 cells against 12
    // lead to the storehouse, 12 against 12 to the camp.
    if (toStorehouse && (!toCamp || storehousePath.size() < campPath.size())) {
        home = storehouse_;
        homePath = &storehousePath;
    } else if (!toCamp) {
        // Without a current balloon route there is no balloon to fall back on.
        viaBalloon = balloonRoute_ != nullptr && balloonRoute_->secondBalloon != nullptr &&
                     FindPathToObject(from, balloonRoute_->secondBalloon);
        if (!viaBalloon) {
            unit->SetPath({}, false);
            return;
        }
        // Copied at once, since path_ is overwritten by the next search, including those in
        // UpdateWorkerAvailability.
        balloonPath = path_;
    }

    unit->SetTarget(home);
    const Game::GameResources& carried = unit->Carried();
    // Wood counts as a plain wood load when the unit has no target name; with a name the same load
    // is carried as a bag.
    const bool woodOnly =
        targetName.empty() && carried.Wood > 0 && carried == Game::GameResources(0, carried.Wood, 0, 0, 0);
    const int action = unit->GetAction();
    if (woodOnly) {
        unit->SetAction(Game::RunWood);
    } else if (!carried.IsZero() || mailDelivered_) {
        unit->SetAction(Game::RunBag);
        // Running, rope, boat and bomb actions listed here are kept, as they suit an empty-handed
        // walk; any other one, such as a work action, becomes Run.
        unit->SetTargetName("");
    } else if (action != Game::Run && action != Game::RunRope && action != Game::Boat &&
               action != Game::RunBomb && action != Game::BoatBomb && action != Game::RunRopeBomb) {
        unit->SetAction(Game::Run);
    }
    if (!woodOnly) {
        // A worker holding the pass of end "0" is still in a crossing, so just the boats whose
        // names end in "1" are unlinked; without it every boat on the path is.
        const bool onlySecondEnds = unit->HasBoatPass("0");
        const auto release = [onlySecondEnds](Game::GridObject* boat) {
            if (!onlySecondEnds || boat->GetUniqueName().ends_with("1")) boat->SetLinkedUnit(nullptr);
        };
        // Has to run before SetPath, while the unit still holds its old path; the boats along the
        // new one follow.
        ForEachBoatOn(*grid_, unit->GetPath(), release);
        ForEachBoatOn(*grid_, viaBalloon ? balloonPath : *homePath, release);
    }
    if (viaBalloon) {
        // Boarding turns 2 into 3, the flight from the second balloon back to the first.
        balloonState_ = 2;
        unit->SetPath(balloonPath, false);
        unit->SetTaskKind(Game::ToBalloonHomeward);
        UpdateWorkerAvailability();
        return;
    }
    UpdateWorkerAvailability();
    // Set for the walk home on foot; ComeHome removes it when the worker arrives.
    unit->SetActionCallback([this](Game::Workman* worker) { OnUnitTaskFinished(worker); });
    unit->SetPath(*homePath, false);
    if (!unit->GetTargetName().empty()) unit->SetTargetName("");
}
