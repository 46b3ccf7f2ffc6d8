// Interim replacement of an object by another form of a template, as far as the scripts need
// it: the form takes the object's place, name and position and the scripts hear "replace".
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid_object.h"
#include "src/grid/template_path.h"
#include "src/level/game_screen.h"

Game::GridObject* GameScreen::ReplaceObject(Game::GridObject* object, const std::string& reference) {
    const bool ownTemplate = reference.find('/') == std::string::npos;
    const std::string path =
        ownTemplate ? Game::TemplatePath(Game::kTemplateFolder, object->TemplateName + ".json", reference)
                    : Game::TemplatePath(Game::kTemplateFolder, reference);
    Engine::Actor* loaded = path.empty() ? nullptr : Engine::Utils::LoadActor(path, true);
    auto* replacement =
        static_cast<Game::GridObject*>(mflect::object_cast(loaded, Game::GridObject::StaticTypeInfo()));
    Engine::Actor* parent = object->GetParent();
    if (replacement == nullptr || parent == nullptr) {
        logPrintf("\"%s\" names no grid object; \"%s\" stays", reference.c_str(), object->UniqueName.c_str());
        delete loaded;
        return nullptr;
    }
    object->ScheduleDelete();
    const int index = parent->IndexOf(object);
    ReleaseObject(object, replacement);
    replacement->SetPosition(object->Position);
    object->RemoveFromParent();
    parent->InsertChild(replacement, index);
    replacement->SetUniqueName(object->UniqueName);
    replacement->TemplateName = ownTemplate ? object->TemplateName : reference.substr(0, reference.find('/'));
    replacement->OnPlaced();
    replacement->SetDebugDraw(false);
    replacement->SetState("CHANGE", nullptr);
    FireScriptEvent("replace");
    return replacement;
}
