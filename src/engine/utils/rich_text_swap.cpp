/*
 * Swaps a text actor for a rich text under the same parent; the properties are copied first, so
 * the setters after it have the last word.
 */
#include "src/engine/utils/rich_text_swap.h"

#include "engine/core/log/crash_report.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"

namespace Engine::Utils {

RichText* ReplaceWithRichText(TextActor* text, const std::string& markup) {
    QZ_ASSERT(text->GetParent() != nullptr);
    auto* rich = new RichText;
    text->CopyPropertiesTo(rich);
    text->GetParent()->InsertChild(rich, 0);
    // The fraction is dropped: 200.7 wraps at 200.
    rich->SetMaxLineWidth(static_cast<int>(text->GetSize().x));
    rich->SetFont(text->GetFont());
    rich->SetText(markup);
    rich->SetVisible(true);
    text->SetVisible(false);
    return rich;
}

}  // namespace Engine::Utils
