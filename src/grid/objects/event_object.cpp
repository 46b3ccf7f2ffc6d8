/*
 * Registers the event object's type; its fixed name comes from the constructor, not from here.
 */
#include "src/grid/objects/event_object.h"

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(EventObject, Game::EventObject, GridObject)

MFLECT_DEFINE_STATIC_TYPE_INFO(EventObject, "EventObject")

}  // namespace Game
