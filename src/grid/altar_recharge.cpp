/*
 * Charges a used altar up to its delay, then puts its object back into play.
 */
#include "src/grid/altar_recharge.h"

namespace Game {

void UpdateAltarRecharge(AltarRecharge& record, float dt) {
    if (!(record.delay > 0.0001f) || record.object == nullptr || record.object->HasState("ACTIVE")) return;
    if (record.elapsed + dt < record.delay) {
        record.elapsed += dt;
        return;
    }
    // Cleared so that the next use waits out the full delay again.
    record.elapsed = 0.0f;
    record.object->SetState("ACTIVE", nullptr);
    record.object->Hoverable = true;
    record.object->SetSelectable(true);
}

}  // namespace Game
