#include "src/shell/box_layout.h"

#include "engine/core/log/crash_report.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/grid/grid_object.h"

namespace BoxLayout {

void MissingObject(const std::string& layout, const std::string& name) {
    appFatalErrorAt(layout + ": the layout has no \"" + name + "\"", __FILE__, __LINE__);
}

Engine::Actor* FindNamed(const Engine::Actor* root, const std::string& name, const mflect::type_info* type) {
    return root->FindChildIf(
        [&](Engine::Actor* actor) {
            if (mflect::object_cast(actor, type) == nullptr) return false;
            auto* object = static_cast<Game::GridObject*>(
                mflect::object_cast(actor, Game::GridObject::StaticTypeInfo()));
            return actor->GetName() == name || (object != nullptr && object->GetUniqueName() == name);
        },
        true);
}

Engine::RichText* ReplaceCaption(const Engine::Actor* holder, const std::string& layout,
                                 const std::string& font) {
    auto* text = Required<Engine::TextActor>(holder, "text", layout);
    auto* caption = new Engine::RichText;
    text->CopyPropertiesTo(caption);
    text->GetParent()->InsertChild(caption, 0);
    caption->SetMaxLineWidth(static_cast<int>(text->GetSize().x));
    caption->SetFont(font.empty() ? text->GetFont() : font);
    caption->SetVisible(true);
    caption->SetText(Localize(text->GetText()));
    text->SetVisible(false);
    return caption;
}

}  // namespace BoxLayout
