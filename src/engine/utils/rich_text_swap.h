#pragma once
// A layout's text actor that needs wrapping or inline pictures gives way to rich text.
#include <string>

namespace Engine {
class RichText;
class TextActor;
}  // namespace Engine

namespace Engine::Utils {

// A new rich text with the text actor's reflected properties, inserted first among its
// parent's children, wrapped at the actor's width in whole pixels, in its font and showing
// the markup; the text actor is hidden. Fatal for an actor without a parent.
RichText* ReplaceWithRichText(TextActor* text, const std::string& markup);

}  // namespace Engine::Utils
