/*
 * Looks up layout objects by name for RequireLayoutObject and ends the program with a message when
 * one is missing or of the wrong type.
 */
#include "src/engine/layout_objects.h"

#include "engine/core/log/crash_report.h"
#include "src/grid/grid_object.h"

namespace Engine {

Actor* FindLayoutObject(const Actor* from, const std::string& name) {
    if (from == nullptr) return nullptr;
    return from->FindChildIf(
        [&name](Actor* actor) {
            if (actor->GetName() == name) return true;
            // Null for an actor that is no grid object, which can then match by GetName alone.
            const auto* object = mflect::object_as<Game::GridObject>(actor);
            return object != nullptr && object->UniqueName == name;
        },
        true);
}

void LayoutObjectMissing(const std::string& layout, const std::string& name, const char* type) {
    const std::string problem = type == nullptr ? "is missing" : std::string("is not a ") + type;
    appFatalErrorAt("Layout " + layout + ": the required object \"" + name + "\" " + problem, __FILE__,
                    __LINE__);
}

}  // namespace Engine
