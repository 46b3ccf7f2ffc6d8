// The dispatch step of an accepted order: the worker with the shortest path to the hovered
// object among the camp, the storehouse and the idle units, or the one a balloon route serves;
// then the worker is sent and the order paid.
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

// Compares candidates by path length, one search at a time; the searches share path_, so the best
// path so far has to be copied out. For a balloon order the walk to one of a route's balloons is
// measured, unless an idle unit can reach the object on foot. The winner goes to SendChosenWorker,
// which takes a resting worker from the pool if needed, sets target, task and path, and charges
// the cost. A unit already in a balloon action goes through SendBalloonRider instead. False means
// that nobody was sent, though the order may have been queued.
constexpr size_t kNoBalloonLength = 10000;

}  // namespace

// Ties are settled by the comparisons: the storehouse has to be strictly shorter than the camp,
// while an idle unit also wins at equal length. With a camp path of 7 cells, a storehouse path of
// 7 is dropped and a unit at 7 takes the order; a later unit at 7 would then replace the earlier
// one.
bool GameScreen::DispatchToHovered(const std::string& order) {
    enum class Source { None, Camp, Storehouse, Unit };
    Source source = Source::None;
    Game::Workman* chosen = nullptr;
    std::vector<Game::GridCell> chosenPath;
    size_t best = INT_MAX;
    bool busy = false;
    // A local copy, because an idle unit that can walk turns the order into a plain one without
    // touching needsBalloon_. Units later in the loop are then compared by their walk alone.
    bool balloonOrder = needsBalloon_;
    const bool needsBombs = RequiresBombs(hovered_);
    // Copies path_ at once, before the next search writes over it. A null route leaves
    // balloonRoute_ as it was.
    const auto choose = [&](Source from, Game::Workman* unit, BalloonRoute* route) {
        source = from;
        chosen = unit;
        chosenPath = path_;
        best = path_.size();
        if (route != nullptr) balloonRoute_ = route;
    };

    if (campFreeWorkers_ > 0) {
        const Game::GridCell door = camp_->GetEntranceCell();
        if (!balloonOrder) {
            if (FindPathToObject(door, hovered_)) choose(Source::Camp, nullptr, nullptr);
        } else {
            balloonState_ = plannedFlight_;
            // Starting bound for the routes from this door: a walk of 10000 cells or more to a
            // balloon is not accepted, even while best is still INT_MAX.
            size_t shortest = kNoBalloonLength;
            for (auto& [name, route] : balloonRoutes_) {
                // A camp worker is matched to a route only while workerAvailability_ is 0.
                if (workerAvailability_ != 0) {
                    busy = true;
                    continue;
                }
                if (route.firstBalloon != nullptr && FindPathToObject(door, route.firstBalloon) &&
                    path_.size() < shortest) {
                    shortest = path_.size();
                    if (shortest < best) choose(Source::Camp, nullptr, &route);
                }
            }
        }
    }
    if (storehouse_ != nullptr && storehouseFreeWorkers_ > 0) {
        const Game::GridCell door = storehouse_->GetEntranceCell();
        if (!balloonOrder) {
            if (FindPathToObject(door, hovered_) && path_.size() < best)
                choose(Source::Storehouse, nullptr, nullptr);
        } else {
            balloonState_ = plannedFlight_;
            size_t shortest = kNoBalloonLength;
            for (auto& [name, route] : balloonRoutes_) {
                const bool toFirst =
                    route.firstBalloon != nullptr && FindPathToObject(door, route.firstBalloon);
                // The second balloon is tried only after the first has failed, so path_ belongs to
                // whichever of the two was reached.
                const bool toSecond =
                    !toFirst && route.secondBalloon != nullptr && FindPathToObject(door, route.secondBalloon);
                busy = (toSecond && workerAvailability_ == 0) || (toFirst && workerAvailability_ == 1);
                // A storehouse that reaches neither balloon is no candidate.
                if ((toFirst || toSecond) && path_.size() < shortest) {
                    shortest = path_.size();
                    if (shortest < best) choose(Source::Storehouse, nullptr, &route);
                }
            }
        }
    }
    const bool restingWorker = campFreeWorkers_ > 0 || storehouseFreeWorkers_ > 0;
    for (Game::Workman* unit : GetFreeWorkers()) {
        // The search unit is state of the grid that outlasts the call, so it is set back to null
        // on every way out of this loop body, the early returns included.
        grid_->SetSearchUnit(unit);
        if (!balloonOrder) {
            // Bombs are brought by a resting worker if there is one, so idle units are passed over
            // then. With nobody resting the unit is still chosen, and SendChosenWorker queues the
            // order instead of sending it.
            if (unit->GetAction() != Game::Baloon && FindPathToObject(unit->GetCell(), hovered_) &&
                path_.size() <= best && !(needsBombs && restingWorker))
                choose(Source::Unit, unit, nullptr);
            grid_->SetSearchUnit(nullptr);
            continue;
        }
        bool stop = false;
        for (auto& [name, route] : balloonRoutes_) {
            if (route.firstBalloon == nullptr || route.secondBalloon == nullptr) continue;
            // An idle unit does not carry out a bomb order by balloon: the object is queued and
            // can no longer be selected. If a resting worker was chosen above, SendChosenWorker
            // takes the order out of the queue again.
            if (needsBombs) {
                QueueOrder(hovered_);
                hovered_->SetSelectable(false);
                hovered_->HideSelection();
                continue;
            }
            // These two searches start at the balloons and tell which end of the route lies on the
            // object's side. The unit's own search comes last, so that path_ holds its walk when
            // okUnit is true.
            const bool okFirst = FindPathToObject(route.firstBalloon->GetAnchorCell(), hovered_);
            const bool okSecond = FindPathToObject(route.secondBalloon->GetAnchorCell(), hovered_);
            const bool okUnit = unit->GetAction() != Game::Baloon && unit->GetAction() != Game::BaloonBag &&
                                FindPathToObject(unit->GetCell(), hovered_);
            if (!okFirst && !okSecond && !okUnit) {
                grid_->SetSearchUnit(nullptr);
                ShowRefusal("TIP_ROAD_BLOCKED", 0);
                return false;
            }
            // The unit boards at the end opposite to the one that reaches the object: if the
            // second balloon reaches it, the walk goes to the first.
            if (!okUnit)
                FindPathToObject(unit->GetCell(), okSecond ? route.firstBalloon : route.secondBalloon);
            if (path_.empty() || path_.size() > best) continue;
            // A unit in a balloon action has no walk to be sent on, so the choice ends here and
            // SendBalloonRider charges the cost itself.
            if (!okUnit && Game::IsBalloonAction(unit->GetAction())) {
                grid_->SetSearchUnit(nullptr);
                balloonRoute_ = &route;
                SendBalloonRider(unit, order, okSecond ? 4 : 3);
                return true;
            }
            choose(Source::Unit, unit, &route);
            const int kind = unit->GetTaskKind();
            if (kind == Game::FlyingHomeward) {
                unit->SetTaskKind(Game::ToBalloonOutward);
                balloonState_ = okFirst ? 3 : 4;
            } else if (okUnit) {
                unit->SetTarget(hovered_);
                unit->SetTaskKind(Game::ToTarget);
                balloonState_ = 0;
                balloonOrder = false;
            } else {
                unit->SetTarget(hovered_);
                unit->SetTaskKind(Game::ReturnViaBalloon);
                balloonState_ = okFirst ? 3 : 4;
            }
            // A unit that needs the balloon ends the search over the remaining units; one that can
            // walk leaves it open for a walk that is no longer than its own.
            stop = !okUnit;
            break;
        }
        grid_->SetSearchUnit(nullptr);
        if (stop) break;
    }
    // Being busy outranks a candidate that was found: the click is refused before anything is
    // spawned or paid.
    if (busy) {
        ShowRefusal("TOOLTIP_NO_FREE_BALOON", 0);
        clickRefused_ = true;
        return false;
    }
    return SendChosenWorker(order, source == Source::Camp, source == Source::Storehouse, chosen, chosenPath,
                            balloonOrder);
}

// Takes the path by value because a bomb order shortens it. The cost is charged only after the
// worker has its target and path, so the early returns charge nothing.
bool GameScreen::SendChosenWorker(const std::string& order, bool fromCamp, bool fromStorehouse,
                                  Game::Workman* unit, std::vector<Game::GridCell> path, bool balloonOrder) {
    auto* building = dynamic_cast<Game::Building*>(hovered_);
    if (building != nullptr && building->IsAHouseKind)
        Engine::Utils::PlaySoundEffect("res/sounds/b_upgrade_button.ogg");
    // Only an object that gets a worker, now or from the queue, is marked.
    if (!fromCamp && !fromStorehouse && unit == nullptr) return false;
    MarkObject(hovered_);
    const bool needsBombs = RequiresBombs(hovered_);
    if (!fromCamp && !fromStorehouse && needsBombs) {
        QueueOrder(hovered_);
        hovered_->SetSelectable(false);
        hovered_->HideSelection();
        return false;
    }
    // Camp and storehouse draw on the same pool; they differ in the resting count that drops and
    // in the storehouse being passed along with the cost.
    if (fromCamp) {
        unit = SpawnWorker();
        AddCampFreeWorkers(-1);
    } else if (fromStorehouse) {
        unit = SpawnWorker();
        AddStorehouseFreeWorkers(-1);
    }
    QZ_ASSERT(unit != nullptr);
    // A balloon order that a resting worker carries out no longer waits in the queue.
    if (needsBombs) RemoveQueuedOrder(FindQueuedOrder(hovered_));
    unit->SetTargetName(order);
    unit->SetTarget(hovered_);
    if (balloonOrder) {
        workerAvailability_ = 2;
        unit->SetTaskKind(Game::ToBalloonOutward);
        UpdateWorkerAvailability();
        balloonPath_ = plannedBalloonPath_;
    } else {
        unit->SetTaskKind(Game::ToTarget);
    }
    // A cell spans 16 points, so cell (3, 5) is looked up at (48, 80). A boat on the way is linked
    // to the worker, and FileTransformedBuilding reads that link when it decides on a boat
    // station's icon.
    for (const Game::GridCell& cell : path) {
        Game::GridObject* object = grid_->GetObjectAtPoint(cell.Column * 16, cell.Row * 16);
        if (object != nullptr && object->GetTemplateName() == "Boat") object->SetLinkedUnit(unit);
    }
    if (needsBombs) {
        unit->SetAction(Game::RunBomb);
        // The last cell is dropped before the path is handed over: 5 cells become 4, while a path
        // of 1 or 2 cells is kept whole.
        if (path.size() > 2) path.pop_back();
    }
    unit->SetPath(path, false);
    AddResources(hovered_->GetResources("Requires").Negated(), fromStorehouse ? storehouse_ : nullptr);
    FinishOrderOn(hovered_);
    // Matches "NotBuilt" itself and names such as "NotBuilt_2", but not "NotBuilt2".
    if (hovered_->GetUniqueName().starts_with("NotBuilt_") || hovered_->GetUniqueName() == "NotBuilt")
        hovered_->SetState("ICON_BIG_CLICK", nullptr);
    return true;
}

// Sets no path; the unit's action callback is run at once instead. SpawnWorker installs
// OnUnitTaskFinished as that callback, so target, task and balloonState_ have to be stored before
// the call.
void GameScreen::SendBalloonRider(Game::Workman* unit, const std::string& order, int flight) {
    unit->SetTargetName(order);
    unit->SetTaskKind(Game::ToBalloonOutward);
    unit->SetTarget(hovered_);
    balloonState_ = flight;
    balloonPath_ = plannedBalloonPath_;
    if (unit->GetActionCallback()) unit->GetActionCallback()(unit);
    hovered_->SetSelectable(false);
    hovered_->HideSelection();
    MarkObject(hovered_);
    AddResources(hovered_->GetResources("Requires").Negated(), nullptr);
}

void GameScreen::FinishOrderOn(Game::GridObject* object) {
    object->SetSelectable(false);
    object->HideSelection();
    hoverTooltip_->SetVisible(false);
    RefreshHover();
    object->OnHoverLeave();
    // Looks the object up first, so ordering it again adds no second entry.
    if (std::find(objectsUnderPointer_.begin(), objectsUnderPointer_.end(), object) ==
        objectsUnderPointer_.end())
        objectsUnderPointer_.push_back(object);
}
