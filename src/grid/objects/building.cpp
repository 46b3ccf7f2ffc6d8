/*
 * Registers the building's reflected properties and draws its debug outline. Apart from JoyCells,
 * the properties are stored straight into their fields; JoyCells goes through its setter and
 * getter, so reflection sees text while the field holds cell tuples. The defaults declared here
 * repeat the member initializers of the class, so a change to one has to be made in both places.
 */
#include "src/grid/objects/building.h"

#include "src/data/data_types.h"
#include "src/engine/reflection/engine_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Building, Game::Building, GridObject)
MFLECT_STORED(Building, IsAHouseKind, bool, IsAHouseKind)
MFLECT_DEFAULT(Building, IsAHouseKind, false)
MFLECT_STORED(Building, RefundResources, GameResources, RefundResources)
MFLECT_DEFAULT(Building, RefundResources, 0, 0, 0, 0, 0)
MFLECT_STORED(Building, Level, unsigned, Level)
MFLECT_STORED(Building, ProductionPoint, Vector2, ProductionPoint)
MFLECT_STORED(Building, LimitBox, Box, LimitBox)
MFLECT_STORED(Building, ProductionTemplateVariant, string, ProductionTemplateVariant)
MFLECT_DEFAULT(Building, ProductionTemplateVariant, "nothing")
MFLECT_ACCESSOR(Building, JoyCells, string, &Building::SetJoyCells, &Building::GetJoyCells)
MFLECT_DEFAULT(Building, JoyCells, "")
MFLECT_STORED(Building, StartOffset, Vector2, StartOffset)
MFLECT_DEFAULT(Building, StartOffset, 0.0f, 0.0f)
MFLECT_STORED(Building, BagOffset, Vector2, BagOffset)
MFLECT_DEFAULT(Building, BagOffset, 0.0f, 0.0f)
MFLECT_STORED(Building, CraterOffset, Vector2, CraterOffset)
MFLECT_DEFAULT(Building, CraterOffset, 0.0f, 0.0f)
MFLECT_STORED(Building, IsSettlementPart, bool, IsSettlementPart)
MFLECT_DEFAULT(Building, IsSettlementPart, false)

MFLECT_DEFINE_STATIC_TYPE_INFO(Building, "Building")

void Building::PostDraw() {
    GridObject::PostDraw();
    // Drawn after the base overlay, so the limit box lies on top of it.
    if (DrawHitBoxes) OutlineBox(LimitBox, 0xFF0000FF);
}

}  // namespace Game
