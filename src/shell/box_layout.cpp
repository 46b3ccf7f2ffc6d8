/*
 * Swaps a layout's text actor for a rich text that shows its string translated, and hands that
 * back for the caller to change later.
 */
#include "src/shell/box_layout.h"

#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/rich_text_in_place.h"

namespace BoxLayout {

Engine::RichText* ReplaceCaption(const Engine::Actor* holder, const std::string& layout,
                                 const std::string& font) {
    auto* text = Engine::RequireLayoutObject<Engine::TextActor>(holder, layout, "text");
    Engine::RichText* caption = Engine::Utils::ReplaceWithRichText(*text, Localize(text->GetText()));
    // An empty name leaves the font the replacement already has.
    if (!font.empty()) caption->SetFont(font);
    return caption;
}

}  // namespace BoxLayout
