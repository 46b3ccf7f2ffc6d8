// What the objects turn into: every TransformTo of a chain names a grid object of the placed
// object's template, plot obstacles stay obstacles, and a camp, storehouse or tavern keeps its
// kind (the level screen casts the new form to it).
#include <deque>
#include <set>

#include "src/engine/utils/split.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/check/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

template <class Kind>
bool Is(const GridObject* object) {
    return object != nullptr && mflect::object_cast(const_cast<GridObject*>(object), Kind::StaticTypeInfo());
}

bool KeepsObject(const std::string& transformTo) {
    return transformTo == "nothing" || transformTo == "Nothing" || transformTo.empty();
}

std::string FirstPart(const std::string& text) {
    const std::vector<std::string> parts = Engine::Utils::Split(text, '_');
    return parts.empty() ? std::string() : parts[0];
}

// A construction stage that is an obstacle is replaced at once by its next form.
bool IsPlotObstacle(const GridObject& object) {
    const std::string name = FirstPart(object.GetName());
    return Is<Obstacle>(&object) && !Is<BypassRoad>(&object) &&
           (name == "NotBuilt" || (name == "Built" && FirstPart(object.GetTransformTo()) == "Building"));
}

void FollowChain(const LevelObject& placed, CheckedLevel& level) {
    // A stored object turns into a form of the template it names itself.
    const std::string templateName =
        placed.templateName.empty() ? placed.object->TemplateName : placed.templateName;
    const KeptKind kept = KindToKeep(placed);
    std::set<std::string> seen;
    std::deque<const GridObject*> forms{placed.object};
    while (!forms.empty()) {
        const GridObject& form = *forms.front();
        forms.pop_front();
        const std::string transformTo = form.GetTransformTo();
        if (KeepsObject(transformTo) || !seen.insert(transformTo).second) continue;
        std::unique_ptr<Engine::Actor> tree =
            level.LoadTemplate(TemplateReference(templateName, transformTo), placed.name, "TransformTo");
        auto* next = static_cast<GridObject*>(mflect::object_cast(tree.get(), GridObject::StaticTypeInfo()));
        if (tree == nullptr) continue;
        if (next == nullptr) {
            level.report.Refuse(placed.name, "TransformTo \"" + transformTo + "\" names no grid object");
            continue;
        }
        if (IsPlotObstacle(form) && !Is<Obstacle>(next))
            level.report.Refuse(placed.name, "the plot obstacle \"" + form.GetName() + "\" turns into \"" +
                                                 transformTo + "\", which is no obstacle");
        if (kept.test != nullptr && !kept.test(next))
            level.report.Refuse(placed.name, "TransformTo \"" + transformTo + "\" is no " + kept.name);
        next->TemplateName = templateName;
        forms.push_back(next);
        level.variants.push_back({placed.name, templateName, std::move(tree), next, next});
    }
}

}  // namespace

KeptKind KindToKeep(const LevelObject& placed) {
    if (placed.templateName.empty()) return {};  // a stored object is none of them
    if (Is<Storehouse>(placed.object)) return {"Storehouse", Is<Storehouse>};
    if (Is<Camp>(placed.object)) return {"Camp", Is<Camp>};
    if (placed.templateName == "Tavern" && Is<Building>(placed.object)) return {"Building", Is<Building>};
    return {};
}

void CheckTransformations(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.object != nullptr) FollowChain(placed, level);
    }
}

}  // namespace Game::LevelCheck
