// Walks that begin at a balloon landing (whether the hovered object is reached on foot from
// the first route's balloons, and the flight that needs) and the idle workers' start.
#include "src/grid/grid.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_task_kind.h"
#include "src/widgets/tooltip.h"

namespace {

// The end's anchor cell moved three columns right, where a balloon lets its rider off.
Game::GridCell LandingOf(Game::GridObject& end) {
    // An empty footprint counts as the cell 0, 0. With x = 168 and a first column of 1, (168 + 16
    // - 8) / 16 is 11, and the three columns make it 14; with y = 80 and row 0, 104 / 16 is cut to
    // row 6.
    const Game::CellTuples& footprint = end.GetFootprint();
    const float c = footprint.empty() ? 0.0f : static_cast<float>(footprint.front().Column);
    const float r = footprint.empty() ? 0.0f : static_cast<float>(footprint.front().Row);
    return {static_cast<int>((end.GetPosition().x + 16.0f * c - 8.0f) / 16.0f) + 3,
            static_cast<int>((end.GetPosition().y + 16.0f * r + 24.0f) / 16.0f)};
}

}  // namespace

// Tries the second balloon's landing first, then the first one's, and notes the flight as 4 or 3,
// the numbers balloonState_ uses. On failure outPath is left as it was.
bool GameScreen::FindPathViaEnds(Game::GridObject* target, const PathEnds& ends,
                                 std::vector<Game::GridCell>& outPath) {
    if (!ends.enabled) return false;
    if (ends.second != nullptr && FindPathToObject(LandingOf(*ends.second), target)) {
        pathSide_ = 4;
    } else if (ends.first != nullptr && FindPathToObject(LandingOf(*ends.first), target)) {
        pathSide_ = 3;
    } else {
        return false;
    }
    outPath = path_;
    return true;
}

bool GameScreen::CanReachFromBalloon() {
    // The searches write their result to path_, so the path already planned there is kept aside
    // and put back whether or not a balloon helps.
    const std::vector<Game::GridCell> kept = path_;
    bool reached = false;
    if (!balloonRoutes_.empty()) {
        const BalloonRoute& route = balloonRoutes_.begin()->second;
        reached =
            FindPathViaEnds(hovered_, {route.station != nullptr, route.firstBalloon, route.secondBalloon},
                            plannedBalloonPath_);
        if (reached) plannedFlight_ = pathSide_;
    }
    path_ = kept;
    return reached;
}

void GameScreen::UpdateIdleWorkers(float dt) {
    for (Game::Workman* worker : units_) {
        if (!worker->IsIdling()) continue;
        worker->SetIdleDelay(worker->GetIdleDelay() - dt);
        // Asked again after the subtraction: the worker sets off in the call in which its idling
        // ends, provided it has a target.
        if (worker->IsIdling() || worker->GetTarget() == nullptr) continue;
        if (!FindPathToObject(worker->GetCell(), worker->GetTarget())) continue;
        worker->SetPath(path_, false);
        worker->SetTaskKind(Game::ToTarget);
        worker->SetAction(0);  // Run
        hoverTooltip_->FadeOut();
    }
}

bool GameScreen::AnyFreeWorkerBusy() const {
    for (Game::Workman* worker : GetFreeWorkers()) {
        const int kind = worker->GetTaskKind();
        // Walking home, to a target or to the celebration does not count as busy; the balloon legs
        // do.
        if (kind != Game::ReturnHome && kind != Game::ToTarget && kind != Game::ToCelebration) return true;
    }
    return false;
}
