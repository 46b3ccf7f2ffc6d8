/*
 * Puts a new rich text in the place of a text actor and hides the actor, which stays in the tree.
 */
#include "src/engine/utils/rich_text_in_place.h"

#include "engine/core/log/crash_report.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"

namespace Engine::Utils {

namespace {

constexpr int kNoAutomaticBreaks = -1;

}  // namespace

RichText* ReplaceWithRichText(TextActor& text, const std::string& markup, float fallbackWidth) {
    QZ_ASSERT(text.GetParent() != nullptr);
    auto* rich = new RichText;
    text.CopyPropertiesTo(rich);
    text.GetParent()->InsertChild(rich, 0);
    const float width = text.GetSize().x > 0.0f ? text.GetSize().x : fallbackWidth;
    // A width of 200.7 becomes 200, one of 0.5 becomes kNoAutomaticBreaks.
    rich->SetMaxLineWidth(width >= 1.0f ? static_cast<int>(width) : kNoAutomaticBreaks);
    rich->SetFont(text.GetFont());
    rich->SetText(markup);
    // Set after the copy, so the text shows whatever visibility the copied properties brought.
    rich->SetVisible(true);
    text.SetVisible(false);
    return rich;
}

}  // namespace Engine::Utils
