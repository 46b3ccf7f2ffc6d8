#pragma once
// The objects a screen takes from its layout by name. A layout is data: a required object that
// is missing, or of another type, ends the program naming the layout and the object, so no
// screen goes on with a null pointer. Optional ones are found with Utils::FindNamed.
#include <string>
#include <type_traits>

#include "mflect/type_info.h"
#include "src/engine/actor.h"

namespace Engine {

// The first actor below from (breadth first, from itself never counts) of that name, or a grid
// object of that unique name, as a layout's proxy names its instance; null without.
Actor* FindLayoutObject(const Actor* from, const std::string& name);

// Ends the program: "Layout <layout>: the required object "<name>" is missing" (or "... is not
// a <type>").
[[noreturn]] void LayoutObjectMissing(const std::string& layout, const std::string& name, const char* type);

// The named actor below from as Type; its absence is fatal (see above).
template <class Type = Actor>
Type* RequireLayoutObject(const Actor* from, const std::string& layout, const std::string& name) {
    Actor* found = FindLayoutObject(from, name);
    if (found == nullptr) LayoutObjectMissing(layout, name, nullptr);
    if constexpr (std::is_same_v<Type, Actor>) {
        return found;
    } else {
        Type* typed = mflect::object_as<Type>(found);
        if (typed == nullptr) LayoutObjectMissing(layout, name, Type::StaticTypeInfo()->name());
        return typed;
    }
}

}  // namespace Engine
