#pragma once
// A layout's text actor that needs wrapping or inline pictures gives way to rich text.
#include <string>

namespace Engine {
class RichText;
class TextActor;
}  // namespace Engine

namespace Engine::Utils {

// A new rich text with the text actor's reflected properties, inserted first among its
// parent's children, in its font and showing the markup; the text actor is hidden. Lines break
// at the actor's width in whole pixels, or at fallbackWidth when the actor measures nothing (as
// an empty one does); a width below one pixel breaks no line by itself. Fatal for an actor
// without a parent.
RichText* ReplaceWithRichText(TextActor& text, const std::string& markup, float fallbackWidth = -1.0f);

}  // namespace Engine::Utils
