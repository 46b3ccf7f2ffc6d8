// The records of the transform and text actors; the actor schema adds their properties.
#include "src/engine/reflection/engine_types.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(TransformActor, Engine::TransformActor, Actor)
MFLECT_HIERARCHY_TYPE(TextActor, Engine::TextActor, TransformActor)

}  // namespace Engine
