/*
 * Registers the balloon station as a kind of Building, with no keys of its own.
 */
#include "src/grid/objects/boat_station_baloon.h"

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(BoatStationBaloon, Game::BoatStationBaloon, Building)

MFLECT_DEFINE_STATIC_TYPE_INFO(BoatStationBaloon, "BoatStationBaloon")

}  // namespace Game
