/*
 * Registers the building slot as a kind of GridObject with two stored properties; only BagOffset
 * declares a default, the same zero offset as its initializer.
 */
#include "src/grid/objects/building_slot.h"

#include "src/data/data_types.h"
#include "src/engine/reflection/engine_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(BuildingSlot, Game::BuildingSlot, GridObject)
MFLECT_STORED(BuildingSlot, VariantsOfBuilding, string, VariantsOfBuilding)
MFLECT_STORED(BuildingSlot, BagOffset, Vector2, BagOffset)
MFLECT_DEFAULT(BuildingSlot, BagOffset, 0.0f, 0.0f)

MFLECT_DEFINE_STATIC_TYPE_INFO(BuildingSlot, "BuildingSlot")

}  // namespace Game
