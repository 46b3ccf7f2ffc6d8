#pragma once
// The price a level object asks of an order, with a "Requires" record made when it has none.
#include "src/engine/utils/find_named.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_object.h"
#include "src/grid/resources_actor.h"

namespace test {

inline void SetPrice(Game::GridObject& object, const Game::GameResources& price) {
    auto* record = Engine::Utils::FindNamed<Game::ResourcesActor>(object, "Requires");
    if (record == nullptr) {
        record = new Game::ResourcesActor;
        record->SetName("Requires");
        object.FindChild("Resources", true)->AddChild(record);
    }
    record->Resources = price;
}

}  // namespace test
