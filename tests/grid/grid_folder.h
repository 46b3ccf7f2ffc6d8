#pragma once
// The working folder of the grid tests: a copy of tests/fixtures/grid (pictures, a resource
// manifest, object templates under res/json/levels/templates/ stored in lower case, and a
// level), the registry linked and the manifest loaded once, as the game starts.
//
// Images: T_FRAMES (16 frames of 4 x 4 pixels in a row), T_BAR (32 x 32).
// Templates: tree.json ("Tree" turns into "Stump"; "Sapling" has no resource records),
// storehouse.json ("Storehouse": not selectable, a 5 s count-down, bars, icon, button, a
// selection frame, "Requires" and a deeper "Produces").
#include <memory>
#include <string>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid_object.h"

namespace test {

// A template variant loaded and resolved as the level does, such as "Tree.json>Stump".
inline std::unique_ptr<Game::GridObject> LoadTemplate(const std::string& reference) {
    Engine::Actor* loaded = Engine::Utils::LoadActor("res/json/Levels/templates/" + reference, true);
    return std::unique_ptr<Game::GridObject>(
        static_cast<Game::GridObject*>(mflect::object_cast(loaded, Game::GridObject::StaticTypeInfo())));
}

}  // namespace test
