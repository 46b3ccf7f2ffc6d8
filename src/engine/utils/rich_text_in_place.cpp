#include "src/engine/utils/rich_text_in_place.h"

namespace Engine::Utils {

RichText* ReplaceWithRichText(TextActor& text, float fallbackWidth, const std::string& markup) {
    auto* rich = new RichText;
    text.CopyPropertiesTo(rich);
    text.GetParent()->InsertChild(rich, 0);
    text.SetVisible(false);
    const float width = text.GetSize().x > 0.0f ? text.GetSize().x : fallbackWidth;
    rich->SetMaxLineWidth(static_cast<int>(width));
    rich->SetFont(text.GetFont());
    rich->SetText(markup);
    rich->SetVisible(true);
    return rich;
}

}  // namespace Engine::Utils
