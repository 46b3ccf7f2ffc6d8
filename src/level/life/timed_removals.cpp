// Objects replaced on the map stay a moment, then leave: an entry counts down and is removed
// on the first frame after its time went below zero.
#include "src/engine/actor.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

void GameScreen::UpdateTimedRemovals(float dt) {
    std::erase_if(timedRemovals_, [this, dt](TimedRemoval& entry) {
        if (entry.secondsLeft >= 0.0f) {
            entry.secondsLeft -= dt;
            return false;
        }
        Engine::Actor* actor = entry.actor;
        // Queued in the old parent, which deletes it at the end of its next update.
        actor->ScheduleDelete();
        actor->RemoveFromParent();
        if (auto* object = mflect::object_as<Game::GridObject>(actor)) {
            if (object == hovered_) OnHoverLeave();
            ReleaseObject(object, nullptr);
        }
        return true;
    });
}
