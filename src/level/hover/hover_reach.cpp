// Who can reach the hovered object: a free unit on the map, and whether only a balloon
// line gets a worker there (with the flight and the walk from its landing for the click).
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_action_index.h"

namespace {

// A longer walk from the landing still needs the balloon but is not planned.
constexpr size_t kLongestPlannedWalk = 4000;

}  // namespace

// Tries the free units in turn and stops at the first with a path. Units in an action other than
// Run, RunRope or Boat are passed over.
bool GameScreen::FreeUnitReachesHovered() {
    for (Game::Workman* unit : GetFreeWorkers()) {
        const int action = unit->GetAction();
        if (action != Game::Run && action != Game::RunRope && action != Game::Boat) continue;
        // The search unit is set for this one search and reset before the return, or later
        // searches would still run for it.
        grid_->SetSearchUnit(unit);
        const bool found = FindPathToObject(unit->GetCell(), hovered_);
        grid_->SetSearchUnit(nullptr);
        if (found) return true;
    }
    return false;
}

// Camp and storehouse, each only with a free worker, then the free units are asked first; if one
// reaches hovered_, no balloon is needed. With forSlotOption the result stays false, so that
// caller has to read needsBalloon_.
bool GameScreen::TestBalloonNeed(bool forSlotOption) {
    bool fromBalloon = false;
    needsBalloon_ = false;
    const bool campReaches = camp_ != nullptr && FindPathToObject(camp_->GetEntranceCell(), hovered_);
    if (campReaches && campFreeWorkers_ > 0) return fromBalloon;
    if (storehouseFreeWorkers_ > 0 && storehouse_ != nullptr &&
        FindPathToObject(storehouse_->GetEntranceCell(), hovered_))
        return fromBalloon;
    if (FreeUnitReachesHovered()) return fromBalloon;
    if (!forSlotOption) fromBalloon = CanReachFromBalloon();
    const bool idleWorkersOnly = workerAvailability_ == 2 && !AnyFreeWorkerBusy();
    if (idleWorkersOnly || (!forSlotOption && workerAvailability_ == 1)) return fromBalloon;

    const auto reaches = [this](Game::GridCell from, Game::GridObject* balloon) {
        return balloon != nullptr && FindPathToObject(from, balloon);
    };
    for (auto& [name, route] : balloonRoutes_) {
        needsBalloon_ = false;
        if (route.station == nullptr) continue;
        // The camp has to reach the first balloon, the storehouse either of the two; a free unit
        // on the map counts without a search.
        const bool sourceReachesBalloon = (campFreeWorkers_ > 0 && camp_ != nullptr &&
                                           reaches(camp_->GetEntranceCell(), route.firstBalloon)) ||
                                          (storehouseFreeWorkers_ > 0 && storehouse_ != nullptr &&
                                           (reaches(storehouse_->GetEntranceCell(), route.firstBalloon) ||
                                            reaches(storehouse_->GetEntranceCell(), route.secondBalloon))) ||
                                          !GetFreeWorkers().empty();
        if (!sourceReachesBalloon) continue;
        const PathEnds ends{true, route.firstBalloon, route.secondBalloon};
        std::vector<Game::GridCell> walk;
        // A function set in pathViaEndsSeam_ replaces FindPathViaEnds, with the same arguments.
        const bool found =
            pathViaEndsSeam_ ? pathViaEndsSeam_(hovered_, ends, walk) : FindPathViaEnds(hovered_, ends, walk);
        if (!forSlotOption) fromBalloon = found;
        if (!found) continue;
        needsBalloon_ = true;
        if (walk.size() < kLongestPlannedWalk) {
            // Points into balloonRoutes_, so it is valid only while that entry stays there. A walk
            // of 3999 cells is still stored, one of 4000 is not.
            balloonRoute_ = &route;
            plannedBalloonPath_ = walk;
        }
    }
    return fromBalloon;
}
