#pragma once
// What the front-end boxes share about their layouts: the objects a box cannot do without
// (missing, the program ends naming the layout and the object) and the caption that takes the
// place of a layout's text actor, a rich text that wraps at the actor's width.
#include <string>

#include "mflect/type_info.h"
#include "src/engine/actor.h"
#include "src/engine/rich_text.h"

namespace BoxLayout {

[[noreturn]] void MissingObject(const std::string& layout, const std::string& name);

// The first actor anywhere below root of that type and of that name, or for a grid object
// (which a layout names through its proxy) of that unique name.
Engine::Actor* FindNamed(const Engine::Actor* root, const std::string& name, const mflect::type_info* type);

template <class Type>
Type* Required(const Engine::Actor* root, const std::string& name, const std::string& layout) {
    Engine::Actor* found = FindNamed(root, name, Type::StaticTypeInfo());
    if (found == nullptr) MissingObject(layout, name);
    return static_cast<Type*>(found);
}

// The text actor "text" below the holder gives way to a rich text with its properties, its
// width as the line limit, the font (empty: the actor's own) and the translation of its text;
// the actor stays, hidden.
Engine::RichText* ReplaceCaption(const Engine::Actor* holder, const std::string& layout,
                                 const std::string& font = {});

}  // namespace BoxLayout
