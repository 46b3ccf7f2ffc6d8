// The templates the level screen loads itself: without workers no level can be played, and a
// bomb, its blast's crater or a resource drop that does not load ends the program the moment
// play needs it; the comet, the bird, the fireworks and a demolished building's crater are left
// out at run time, so their faults are warnings.
#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid_object.h"
#include "src/grid/level_screen_templates.h"
#include "src/grid/workman.h"
#include "src/level/check/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

struct ScreenTemplate {
    const char* reference;
    const mflect::type_info* kind;
    bool needed;  // refused when it does not load, else warned of
};

// "" when the reference loads as the kind, else what is wrong with it.
std::string TemplateFault(const ScreenTemplate& screenTemplate) {
    std::string error;
    const std::unique_ptr<Engine::Actor> tree(
        Engine::Utils::LoadActor(screenTemplate.reference, true, &error));
    if (!error.empty()) return error;
    if (tree == nullptr) return "it names nothing";
    if (!tree->GetTypeInfo()->is_kind_of(screenTemplate.kind))
        return std::string("it is no \"") + screenTemplate.kind->name() + "\"";
    return "";
}

}  // namespace

void CheckScreenTemplates(CheckedLevel& level) {
    const ScreenTemplate templates[] = {
        {kWorkmanTemplate, Workman::StaticTypeInfo(), true},
        {kCometTemplate, GridObject::StaticTypeInfo(), false},
        {kBirdTemplate, Engine::TransformActor::StaticTypeInfo(), false},
        {kSalutSpawnPointTemplate, GridObject::StaticTypeInfo(), false},
        {kBombTemplate, GridObject::StaticTypeInfo(), true},
        {kBlastCraterTemplate, GridObject::StaticTypeInfo(), true},
        {kKitBagTemplate, GridObject::StaticTypeInfo(), true},
        {kBombsDropTemplate, GridObject::StaticTypeInfo(), true},
        {kFoodDropTemplate, GridObject::StaticTypeInfo(), true},
        {kWoodDropTemplate, GridObject::StaticTypeInfo(), true},
        {kGoldDropTemplate, GridObject::StaticTypeInfo(), true},
        {kStoneDropTemplate, GridObject::StaticTypeInfo(), true},
        {kBuildingCraterTemplate, GridObject::StaticTypeInfo(), false},
        {kBuildingCraterLeftTemplate, GridObject::StaticTypeInfo(), false},
        {kBuildingCraterRightTemplate, GridObject::StaticTypeInfo(), false},
    };
    for (const ScreenTemplate& screenTemplate : templates) {
        const std::string fault = TemplateFault(screenTemplate);
        if (fault.empty()) continue;
        const std::string text =
            std::string("the level screen's template \"") + screenTemplate.reference + "\": " + fault;
        if (screenTemplate.needed) {
            level.report.Refuse("", text);
        } else {
            level.report.Warn("", text + "; it is left out");
        }
    }
}

}  // namespace Game::LevelCheck
