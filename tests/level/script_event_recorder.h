#pragma once
// Follows the level's script events through a script of its own: an object on the grid whose
// script keeps each event's name, in order, as a delayed state that never runs out.
#include <string>
#include <vector>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/scripts/delayed_state_actor.h"

namespace test {

class ScriptEventRecorder {
public:
    explicit ScriptEventRecorder(Game::Grid& grid) : object_(new Game::GridObject) {
        object_->SetUniqueName("_recorder");
        object_->Script = R"({"_recorder:play": "_event:Name,1e30"})";
        object_->SetVisible(false);
        grid.AddChild(object_);
    }

    // The events since the recorder was made or cleared, the first first.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        // Each delayed state goes in as the first child.
        for (int i = object_->GetChildCount() - 1; i >= 0; --i) {
            if (auto* kept = dynamic_cast<DelayedStateActor*>(object_->GetChild(i)))
                events.push_back(kept->state);
        }
        return events;
    }
    void Clear() { object_->DeleteChildren(); }

private:
    Game::GridObject* object_;
};

}  // namespace test
