/*
 * Registers the bush as a grid object type without reflected properties of its own.
 */
#include "src/grid/objects/bush.h"

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Bush, Game::Bush, GridObject)

MFLECT_DEFINE_STATIC_TYPE_INFO(Bush, "Bush")

}  // namespace Game
