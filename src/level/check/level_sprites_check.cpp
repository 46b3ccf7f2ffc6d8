// The pictures the level's objects name: an id the manifest lacks shows the placeholder picture.
#include <set>

#include "src/engine/sprite_actor.h"
#include "src/level/check/level_check_parts.h"
#include "src/widgets/resource_front_end.h"

namespace Game::LevelCheck {

namespace {

// Visits the actor first and then its children, depth first, so sprites nested at any depth are
// found. An actor that is no sprite adds nothing, but its children are still visited.
void CollectUnknownIds(const Engine::Actor& actor, std::set<std::string>& unknown) {
    if (const auto* sprite = mflect::object_as<const Engine::SpriteActor>(&actor)) {
        const std::string id = sprite->GetSpriteId();
        if (!id.empty() && !ResourceFrontEnd::GetManifest().HasImage(id)) unknown.insert(id);
    }
    for (int i = 0; i < actor.GetChildCount(); ++i) CollectUnknownIds(*actor.GetChild(i), unknown);
}

}  // namespace

void CheckSpriteIds(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.actor == nullptr) continue;
        // The set is new for each placed object: an id shared by several of its sprites is warned
        // of once, and again for the next object that uses it.
        std::set<std::string> unknown;
        CollectUnknownIds(*placed.actor, unknown);
        for (const std::string& id : unknown)
            level.report.Warn(placed.name, "the sprite id \"" + id +
                                               "\" is not in res/json/resources.json: the "
                                               "placeholder picture shows");
    }
}

}  // namespace Game::LevelCheck
