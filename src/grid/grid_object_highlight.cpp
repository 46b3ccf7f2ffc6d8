/*
 * Reads the glow values through a reflected cast and returns them by copy, so callers need only
 * the declaration of Engine::Actor, not the grid object's class.
 */
#include "src/grid/grid_object_highlight.h"

#include "src/grid/grid_object.h"

namespace Game {

std::optional<GridObjectHighlight> FindGridObjectHighlight(const Engine::Actor& actor) {
    const auto* object =
        static_cast<const GridObject*>(mflect::object_cast(&actor, GridObject::StaticTypeInfo()));
    if (object == nullptr) return std::nullopt;
    return GridObjectHighlight{object->IsHighlighted(), object->IsPulsing(), object->GetPulsePhase()};
}

}  // namespace Game
