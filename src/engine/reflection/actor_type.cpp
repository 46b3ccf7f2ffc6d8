// The root of the actor hierarchy; the actor schema adds its properties.
#include "src/engine/actor.h"
#include "src/engine/reflection/engine_types.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(Actor, Engine::Actor, Actor)

}  // namespace Engine
