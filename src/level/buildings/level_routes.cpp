// The arrows of the bypass road pieces, which tell whether a piece can be cleared now, and the
// air routes of the balloon lines.
#include "engine/core/log/log.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/grid.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/level/game_screen.h"

namespace {

constexpr int kAirColumns = 66;
// A balloon's route starts two columns right of its anchor.
constexpr int kRouteColumnOffset = 2;

// Frame of the road's sprite child when it is there and visible; answers whether it was.
bool ShowFrame(Game::BypassRoad& road, const std::string& name, int frame) {
    auto* sprite = Engine::Utils::FindNamed<Engine::SpriteActor>(road, name);
    if (sprite == nullptr || !sprite->IsVisible()) return false;
    sprite->SetFrame(frame);
    return true;
}

int AirIndex(Game::GridCell cell) {
    return cell.Column + cell.Row * kAirColumns + kRouteColumnOffset;
}

}  // namespace

void GameScreen::RefreshRoadArrows() {
    for (Game::BypassRoad* road : bypassRoadList_) {
        if (!road->IsVisible()) continue;
        const Game::GameResources cost = road->GetResources("Requires");
        if (!road->reachable_ && camp_ != nullptr) {
            const std::vector<Game::GridCell> saved = path_;
            road->reachable_ = FindPathToObject(camp_->GetEntranceCell(), road);
            path_ = saved;
        }
        const int frame = !CanAfford(cost) || !road->reachable_ ? 0 : GetFreeWorkerCount() != 0 ? 2 : 1;
        if (road->shown_ && ShowFrame(*road, "Pit", frame)) ShowFrame(*road, "Arrow", frame);
    }
}

void GameScreen::BuildBalloonRoutes() {
    for (auto& [name, route] : balloonRoutes_) {
        if (route.station == nullptr) continue;
        if (route.firstBalloon == nullptr || route.secondBalloon == nullptr) {
            logPrintf("Balloon route \"%s\" lacks \"%s_startPoint\" or \"%s_endPoint\"; it has no route",
                      name.c_str(), name.c_str(), name.c_str());
            continue;
        }
        const Game::GridCell first = route.firstBalloon->GetAnchorCell();
        const Game::GridCell second = route.secondBalloon->GetAnchorCell();
        if (!Game::IsOnGrid(first.Column, first.Row) || !Game::IsOnGrid(second.Column, second.Row)) {
            logPrintf("Balloon route \"%s\" has an end off the grid; it has no route", name.c_str());
            continue;
        }
        grid_->FindAirPath(route.route, AirIndex(first), AirIndex(second));
    }
}
