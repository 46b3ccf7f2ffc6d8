#pragma once
// Finding a part of a tree by its name and kind.
#include <string>

#include "src/engine/actor.h"

namespace Engine::Utils {

// The first actor anywhere under the root (breadth first) with the name whose reflected type is
// T or derived from it; null without.
template <class T>
T* FindNamed(const Actor& root, const std::string& name) {
    return static_cast<T*>(root.FindChildIf(
        [&](Actor* actor) {
            return actor->GetName() == name && mflect::object_cast(actor, T::StaticTypeInfo()) != nullptr;
        },
        true));
}

}  // namespace Engine::Utils
