#pragma once
// The actor as a registered type of the level, or null when it is none (or null).
#include "mflect/type_info.h"
#include "src/engine/actor.h"

namespace Game {

template <class T>
T* As(Engine::Actor* actor) {
    return static_cast<T*>(mflect::object_cast(actor, T::StaticTypeInfo()));
}

}  // namespace Game
