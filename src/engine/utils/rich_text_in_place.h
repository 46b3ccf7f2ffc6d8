#pragma once
// A layout's text actor standing for a paragraph: a rich text takes its place and properties,
// and the actor itself is hidden.
#include <string>

#include "src/engine/rich_text.h"

namespace Engine::Utils {

// The new rich text, inserted in front of the text actor in its parent, with the actor's
// reflected properties and font, lines broken at the actor's width (or at fallbackWidth when the
// actor measures nothing, as an empty one does), the markup, and shown.
RichText* ReplaceWithRichText(TextActor& text, float fallbackWidth, const std::string& markup);

}  // namespace Engine::Utils
