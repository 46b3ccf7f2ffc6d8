// The root of the actor hierarchy; the actor schema adds its properties.
#include "engine/actor.h"
#include "engine/reflection/engine_types.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(Actor, Engine::Actor, Actor)

}  // namespace Engine
