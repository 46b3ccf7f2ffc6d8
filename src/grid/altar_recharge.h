#pragma once
// The recharge of an altar object: a used altar turns "ACTIVE" again after its delay.
#include "src/grid/grid_object.h"

namespace Game {

// Kept by the level screen for each altar object.
struct AltarRecharge {
    float elapsed = 0.0f;
    float delay = 0.0f;
    GridObject* object = nullptr;
};

// Counts dt towards the delay; the step that reaches it sets the state "ACTIVE" and makes the
// object hoverable and selectable again. Nothing for a delay of at most 0.0001, an "ACTIVE"
// object or none.
void UpdateAltarRecharge(AltarRecharge& record, float dt);

}  // namespace Game
