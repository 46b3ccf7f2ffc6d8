// The animator: no keys of its own; one made by name animates nothing.
#include "src/engine/animation/animator.h"
#include "src/engine/reflection/engine_types.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(Animator, Engine::Animator, Actor)

}  // namespace Engine
