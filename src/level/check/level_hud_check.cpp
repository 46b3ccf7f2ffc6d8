// The resources a level uses against the counts its HUD shows: the first levels' HUD leaves
// out the stones and the bombs, so a player there never sees a stock of them or what is missing
// for an object that needs them.
#include <set>
#include <utility>

#include "src/grid/grid_object.h"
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

}  // namespace

void CheckHiddenResources(CheckedLevel& level, int hudLevel) {
    const std::string hidden = ", whose count the HUD of this level does not show";
    std::set<std::pair<std::string, int>> warned;
    for (int i = 0; i < HUD::kResources; ++i) {
        if (HUD::ShowsResource(hudLevel, i)) continue;
        const int stock = CountOf(level.settings.Resources, i);
        if (stock > 0)
            level.report.Warn("", "the starting Resources hold " + std::to_string(stock) + " " +
                                      kResourceNames[i] + hidden);
        for (const auto* group : {&level.objects, &level.variants}) {
            for (const LevelObject& object : *group) {
                if (object.object == nullptr || CountOf(object.object->GetResources("Requires"), i) <= 0 ||
                    !warned.insert({object.name, i}).second)
                    continue;
                level.report.Warn(object.name, "it needs " + std::string(kResourceNames[i]) +
                                                   TaskNaming(level, object.name) + hidden);
            }
        }
    }
}

}  // namespace Game::LevelCheck
