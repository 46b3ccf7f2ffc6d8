// The resources a level uses against the counts its HUD shows: the first levels' HUD leaves
// out the stones and the bombs, so a player there never sees a stock of them or what is missing
// for an object that needs them.
#include <memory>
#include <set>
#include <utility>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/building_slot.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/hud/hud.h"

namespace Game::LevelCheck {

namespace {

constexpr const char* kResourceNames[HUD::kResources] = {"Food", "Wood", "Stones", "Money", "Bombs"};

int CountOf(const GameResources& resources, int i) {
    const int counts[HUD::kResources] = {resources.Food, resources.Wood, resources.Stones, resources.Money,
                                         resources.Bombs};
    return counts[i];
}

// " (a target of task n)" for the first task that names the object, "" for none.
std::string TaskNaming(const CheckedLevel& level, const std::string& name) {
    const std::vector<LevelTask>& tasks = level.settings.Tasks;
    for (size_t i = 0; i < tasks.size(); ++i)
        for (int j = 0; j < tasks[i].GetTargetCount(); ++j)
            if (tasks[i].GetTarget(j) == name) return " (a target of task " + std::to_string(i + 1) + ")";
    return "";
}

// What costs something: "it", an object or one of its forms, or "its offer ..." of a slot,
// whose price is child k - 2 of the offered kind's template.
struct Priced {
    std::string name;
    std::string what;
    GameResources price;
};

std::vector<Priced> PricedThings(const CheckedLevel& level) {
    std::vector<Priced> priced;
    for (const auto* group : {&level.objects, &level.variants})
        for (const LevelObject& object : *group)
            if (object.object != nullptr)
                priced.push_back({object.name, "it", object.object->GetResources("Requires")});
    for (const LevelObject& placed : level.objects) {
        const auto* slot =
            static_cast<BuildingSlot*>(mflect::object_cast(placed.object, BuildingSlot::StaticTypeInfo()));
        if (slot == nullptr) continue;
        for (const GameScreen::SlotVariant& variant :
             GameScreen::ParseVariants(slot->GetVariantsOfBuilding())) {
            const int k = OfferedChild(variant);
            const std::string reference = TemplateReference(variant.name, std::to_string(k - 2));
            if (k < 2 || reference.empty()) continue;  // refused by the slots' check
            std::string error;
            const std::unique_ptr<Engine::Actor> tree(Engine::Utils::LoadActor(reference, true, &error));
            const auto* price =
                static_cast<GridObject*>(mflect::object_cast(tree.get(), GridObject::StaticTypeInfo()));
            if (price != nullptr)
                priced.push_back(
                    {placed.name, "its offer \"" + variant.name + "\"", price->GetResources("Requires")});
        }
    }
    return priced;
}

}  // namespace

void CheckHiddenResources(CheckedLevel& level, int hudLevel) {
    const std::string hidden = ", whose count the HUD of this level does not show";
    const std::vector<Priced> priced = PricedThings(level);
    std::set<std::pair<std::string, std::string>> warned;
    for (int i = 0; i < HUD::kResources; ++i) {
        if (HUD::ShowsResource(hudLevel, i)) continue;
        const std::string resource = kResourceNames[i];
        const int stock = CountOf(level.settings.Resources, i);
        if (stock > 0)
            level.report.Warn(
                "", "the starting Resources hold " + std::to_string(stock) + " " + resource + hidden);
        for (const Priced& thing : priced) {
            if (CountOf(thing.price, i) <= 0 || !warned.insert({thing.name, thing.what + resource}).second)
                continue;
            level.report.Warn(thing.name,
                              thing.what + " needs " + resource + TaskNaming(level, thing.name) + hidden);
        }
    }
}

}  // namespace Game::LevelCheck
