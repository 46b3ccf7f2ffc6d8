/*
 * Registers the bypass road piece, whose one added property is its successor's name; reachable_
 * and shown_ are run-time state outside reflection.
 */
#include "src/grid/objects/bypass_road.h"

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(BypassRoad, Game::BypassRoad, GridObject)
MFLECT_STORED(BypassRoad, NextBypassName, string, NextBypassName)
MFLECT_DEFAULT(BypassRoad, NextBypassName, "")

MFLECT_DEFINE_STATIC_TYPE_INFO(BypassRoad, "BypassRoad")

}  // namespace Game
