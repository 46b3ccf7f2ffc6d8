// Routes through the level: the road a bypass road opens next is a direct grid child of that
// UniqueName and a bypass road; a balloon route with a station has both ends, each on a cell.
#include <map>

#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/bypass_road.h"
#include "src/level/check/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

// The first grid object of that UniqueName, as the level screen looks it up.
const LevelObject* FindByUniqueName(const CheckedLevel& level, const std::string& uniqueName) {
    for (const LevelObject& object : level.objects) {
        if (object.object != nullptr && object.object->UniqueName == uniqueName) return &object;
    }
    return nullptr;
}

void CheckBypassRoads(CheckedLevel& level) {
    for (const LevelObject& object : level.objects) {
        const auto* road =
            static_cast<BypassRoad*>(mflect::object_cast(object.actor, BypassRoad::StaticTypeInfo()));
        if (road == nullptr || road->GetNextBypassName().empty()) continue;
        const LevelObject* next = FindByUniqueName(level, road->GetNextBypassName());
        if (next == nullptr || !mflect::object_cast(next->actor, BypassRoad::StaticTypeInfo()))
            level.report.Refuse(object.name, "NextBypassName \"" + road->GetNextBypassName() +
                                                 "\" names no bypass road of the level");
    }
}

const BypassRoad* AsBypassRoad(const LevelObject* object) {
    return object == nullptr
               ? nullptr
               : static_cast<BypassRoad*>(mflect::object_cast(object->actor, BypassRoad::StaticTypeInfo()));
}

// A road that some road opens next starts hidden: when the links close a cycle, every road of it
// waits for another and none ever shows. Named once, at the cycle's first road in the file.
void CheckBypassCycles(CheckedLevel& level) {
    std::map<std::string, const LevelObject*> firstByName;
    for (const LevelObject& object : level.objects)
        if (object.object != nullptr) firstByName.emplace(object.object->UniqueName, &object);
    for (const LevelObject& start : level.objects) {
        std::string chain = start.name;
        const LevelObject* at = &start;
        for (size_t steps = 0; steps < level.objects.size(); ++steps) {
            const BypassRoad* road = AsBypassRoad(at);
            if (road == nullptr || road->GetNextBypassName().empty()) break;
            const auto next = firstByName.find(road->GetNextBypassName());
            at = next == firstByName.end() ? nullptr : next->second;
            if (AsBypassRoad(at) == nullptr || at < &start) break;
            chain += " > " + at->name;
            if (at == &start) {
                level.report.Warn(start.name,
                                  "the bypass roads " + chain + " form a cycle: none of them ever shows");
                break;
            }
        }
    }
}

constexpr const char* kEndNames[2] = {"startPoint", "endPoint"};

struct BalloonRoute {
    const LevelObject* station = nullptr;
    const LevelObject* ends[2] = {nullptr, nullptr};
};

void CheckBalloonRoutes(CheckedLevel& level) {
    std::map<std::string, BalloonRoute> routes;
    for (const LevelObject& object : level.objects) {
        if (object.object == nullptr) continue;
        if (object.templateName == "Boatstation_baloon") routes[object.object->UniqueName].station = &object;
        if (object.templateName != "Baloon") continue;
        const std::vector<std::string> parts = Engine::Utils::Split(object.object->UniqueName, '_');
        if (parts.size() != 2) {
            level.report.Warn(object.name, "a balloon's UniqueName without exactly one '_' is ignored");
            continue;
        }
        BalloonRoute& route = routes[parts[0]];
        for (int end = 0; end < 2; ++end) {
            if (parts[1] == kEndNames[end]) route.ends[end] = &object;
        }
    }
    for (const auto& [name, route] : routes) {
        if (route.station == nullptr) {
            level.report.Warn(name, "a balloon route without a station gets no air route");
            continue;
        }
        for (int end = 0; end < 2; ++end) {
            const LevelObject* balloon = route.ends[end];
            if (balloon == nullptr)
                level.report.Refuse(
                    name, std::string("the balloon route has no \"") + kEndNames[end] + "\" balloon");
            else if (balloon->object->GetFootprint().empty())
                level.report.Refuse(balloon->name, "a balloon end needs a footprint cell");
            else if (const GridCell cell = balloon->object->GetAnchorCell(); !IsOnGrid(cell.Column, cell.Row))
                level.report.Refuse(balloon->name, "a balloon end off the grid");
        }
    }
}

}  // namespace

void CheckRoutes(CheckedLevel& level) {
    CheckBypassRoads(level);
    CheckBypassCycles(level);
    CheckBalloonRoutes(level);
}

}  // namespace Game::LevelCheck
