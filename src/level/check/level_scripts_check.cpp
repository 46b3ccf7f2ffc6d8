// The object scripts of a level: the run time skips a script that is no JSON object of texts
// and objects, and a "replace" that would turn a camp, storehouse or tavern into another kind,
// so the check names each one.
#include <memory>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid_object.h"
#include "src/grid/template_path.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/scripts/script_document.h"

namespace Game::LevelCheck {

namespace {

const LevelObject* PlacedNamed(const CheckedLevel& level, const std::string& name) {
    for (const LevelObject& placed : level.objects)
        if (placed.name == name) return &placed;
    return nullptr;
}

// A "<object>:replace" action on a kept kind whose first argument names a template of another.
void CheckReplacement(const std::string& key, const std::string& value, const std::string& where,
                      CheckedLevel& level) {
    constexpr std::string_view kReplace = ":replace";
    if (key.size() <= kReplace.size() ||
        key.compare(key.size() - kReplace.size(), kReplace.size(), kReplace) != 0)
        return;
    const LevelObject* target = PlacedNamed(level, key.substr(0, key.find(':')));
    if (target == nullptr || target->object == nullptr) return;
    const KeptKind kept = KindToKeep(*target);
    const std::string reference = value.substr(0, value.find(','));
    if (kept.test == nullptr || reference.find(':') != std::string::npos) return;  // read at run time
    const ReplacementTemplate resolved = ResolveReplacement(target->templateName, reference);
    if (resolved.path.empty()) return;
    std::string error;
    std::unique_ptr<Engine::Actor> tree(Engine::Utils::LoadActor(resolved.path, true, &error));
    auto* next = static_cast<GridObject*>(mflect::object_cast(tree.get(), GridObject::StaticTypeInfo()));
    if (next != nullptr && !kept.test(next))
        level.report.Warn(where, "the Script replaces \"" + target->name + "\" by \"" + reference +
                                     "\", which is no " + kept.name + ": the replacement is refused");
}

void CheckActions(const rapidjson::Value& script, const std::string& where, CheckedLevel& level) {
    for (const auto& member : script.GetObject()) {
        if (member.value.IsObject())
            CheckActions(member.value, where, level);
        else
            CheckReplacement(member.name.GetString(), member.value.GetString(), where, level);
    }
}

}  // namespace

void CheckScripts(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.object == nullptr || placed.object->Script.empty()) continue;
        rapidjson::Document document;
        std::string reason;
        if (!Scripts::ParseScript(placed.object->Script, document, reason))
            level.report.Warn(
                placed.name,
                "the Script is no JSON object of texts and objects: it is skipped (" + reason + ")");
        else
            CheckActions(document, placed.name, level);
    }
}

}  // namespace Game::LevelCheck
