// The placeholders of a level: each reference in the form the setup reads, loaded without a
// fatal path, and the object the setup would make of it.
#include <algorithm>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/grid_object_holder.h"
#include "src/grid/template_path.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/game_screen.h"

namespace Game::LevelCheck {

namespace {

GridObject* AsGridObject(Engine::Actor* actor) {
    return static_cast<GridObject*>(mflect::object_cast(actor, GridObject::StaticTypeInfo()));
}

// The template name of a reference "<path>.json>child"; "" with a refusal for another form.
std::string TemplateNameOf(const std::string& reference, const std::string& where, LevelCheckReport& report) {
    const std::vector<std::string> parts = Engine::Utils::Split(reference, '>');
    if (parts.size() != 2 || parts[1].empty()) {
        report.Refuse(where, "ExternalReference \"" + reference + "\" is not \"<path>.json>child\"");
        return "";
    }
    const std::string name = GameScreen::TemplateNameOf(parts[0]);
    if (name.empty()) {
        report.Refuse(where, "\"" + reference + "\" names no \".json\" template");  // the loader's text
        return "";
    }
    if (TemplatePath("", parts[0], parts[1]).empty()) {
        report.Refuse(where, "ExternalReference \"" + reference + "\" leads outside the game's folder");
        return "";
    }
    return name;
}

void ReadPlaceholder(Engine::Actor& holder, CheckedLevel& level) {
    const std::string& where = holder.GetName();
    const std::string& reference = holder.ExternalReference;
    auto* transform = static_cast<Engine::TransformActor*>(
        mflect::object_cast(&holder, Engine::TransformActor::StaticTypeInfo()));
    if (transform == nullptr) {
        level.report.Refuse(where, "the placeholder is no transform actor");
        return;
    }
    const std::string templateName = TemplateNameOf(reference, where, level.report);
    if (templateName.empty()) return;
    if (reference.find('\\') != std::string::npos) {
        std::string read = reference;
        std::replace(read.begin(), read.end(), '\\', '/');
        level.report.Warn(where, "ExternalReference \"" + reference +
                                     "\" is written with '\\': it reads as \"" + read + "\"");
    }
    std::string error;
    std::unique_ptr<Engine::Actor> tree(Engine::Utils::LoadActor(reference, true, &error));
    if (!error.empty()) {
        level.report.Refuse(where, "ExternalReference \"" + reference + "\": " + error);
        return;
    }
    level.templateFiles.insert(reference.substr(0, reference.find('>')));
    if (tree == nullptr) {
        level.report.Warn(
            where, "ExternalReference \"" + reference + "\" names no child: the placeholder picture shows");
        return;
    }
    GridObject* object = AsGridObject(tree.get());
    if (object != nullptr) {  // as the level's setup makes it
        object->SetPosition(transform->Position);
        object->TemplateName = templateName;
        object->SetUniqueName(where);
        object->CopyPropertiesFrom(transform);
    }
    Engine::Actor* actor = tree.get();
    level.objects.push_back({where, templateName, std::move(tree), actor, object});
}

}  // namespace

void ReadPlaceholders(Grid& grid, CheckedLevel& level) {
    for (int i = 0; i < grid.GetChildCount(); ++i) {
        Engine::Actor& child = *grid.GetChild(i);
        if (!child.ExternalReference.empty()) {
            ReadPlaceholder(child, level);
            continue;
        }
        // A placeholder is nothing without its reference.
        if (mflect::object_cast(&child, GridObjectHolder::StaticTypeInfo()) != nullptr)
            level.report.Warn(child.GetName(),
                              "the placeholder has no ExternalReference: nothing stands there");
        // A stored object: the references inside it are resolved with the level. The check
        // resolves a copy and leaves the grid as read, for the level screen to load.
        std::unique_ptr<Engine::Actor> copy(child.Clone());
        std::string error;
        copy->ResolveExternalReferences(&error);
        if (!error.empty()) level.report.Refuse(child.GetName(), error);
        Engine::Actor* actor = copy.get();
        level.objects.push_back({child.GetName(), "", std::move(copy), actor, AsGridObject(actor)});
    }
}

}  // namespace Game::LevelCheck
