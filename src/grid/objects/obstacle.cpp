/*
 * Registers the obstacle's properties and hides its road markers when the mark is cleared.
 * IsRoadElement is reflected through its setter for that effect; a direct write to the field would
 * leave the markers showing.
 */
#include "src/grid/objects/obstacle.h"

#include "src/data/data_types.h"
#include "src/engine/reflection/engine_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Obstacle, Game::Obstacle, GridObject)
MFLECT_ACCESSOR(Obstacle, IsRoadElement, bool, &Obstacle::SetIsRoadElement, &Obstacle::GetIsRoadElement)
MFLECT_DEFAULT(Obstacle, IsRoadElement, false)
MFLECT_STORED(Obstacle, CraterOffset, Vector2, CraterOffset)
MFLECT_DEFAULT(Obstacle, CraterOffset, 0.0f, 0.0f)

MFLECT_DEFINE_STATIC_TYPE_INFO(Obstacle, "Obstacle")

void Obstacle::SetIsRoadElement(const bool& isRoadElement) {
    IsRoadElement = isRoadElement;
    // Setting the mark leaves the markers' visibility as it is.
    if (isRoadElement) return;
    for (Engine::Actor* marker : markers_) {
        if (marker != nullptr) marker->SetVisible(false);
    }
}

}  // namespace Game
