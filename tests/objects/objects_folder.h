#pragma once
// The working folder of the map object tests: a copy of the sample game data (assets/), with
// the registry linked and the resource manifest loaded once, as the game starts, so the
// templates of res/json/levels/templates/ load as the level loads them.
#include <memory>
#include <string>

#include "src/engine/prefab/actor_loader.h"

namespace test {

// A template variant such as "Camp.json>Camp", loaded and resolved, as a T; null when it is none.
template <class T>
std::unique_ptr<T> LoadKind(const std::string& reference) {
    Engine::Actor* loaded = Engine::Utils::LoadActor("res/json/Levels/templates/" + reference, true);
    T* kind = static_cast<T*>(mflect::object_cast(loaded, T::StaticTypeInfo()));
    if (kind == nullptr) delete loaded;
    return std::unique_ptr<T>(kind);
}

}  // namespace test
