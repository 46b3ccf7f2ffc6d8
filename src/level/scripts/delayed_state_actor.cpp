/*
 * Counts the delay down by dt; zero or less fires at the first Update.
 */
#include "src/level/scripts/delayed_state_actor.h"

#include "src/grid/grid_object.h"

void DelayedStateActor::Update(float dt) {
    Engine::Actor::Update(dt);
    delay -= dt;
    if (delay > 0.0f) return;
    target->SetState(state, nullptr);
    ScheduleDelete();
}
