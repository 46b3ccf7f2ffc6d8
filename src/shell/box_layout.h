#pragma once
// The caption of a front-end box: the layout's text actor "text" below the holder gives way to
// a rich text showing the translation of its text (wrapped at the actor's width), in the
// given font or the actor's own; without the actor the program ends naming the layout.
#include <string>

namespace Engine {
class Actor;
class RichText;
}  // namespace Engine

namespace BoxLayout {

Engine::RichText* ReplaceCaption(const Engine::Actor* holder, const std::string& layout,
                                 const std::string& font = {});

}  // namespace BoxLayout
