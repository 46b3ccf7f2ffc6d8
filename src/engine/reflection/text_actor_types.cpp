// The record of the text actor; the actor schema adds its properties.
#include "src/engine/reflection/engine_types.h"
#include "src/engine/text_actor.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(TextActor, Engine::TextActor, TransformActor)

}  // namespace Engine
