// The text actor's two keys (no defaults) and the rich text, which has none of its own.
#include "src/engine/reflection/engine_types.h"
#include "src/engine/rich_text.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(TextActor, Engine::TextActor, TransformActor)
MFLECT_ACCESSOR(TextActor, Text, string, &Engine::TextActor::SetText, &Engine::TextActor::GetText)
MFLECT_ACCESSOR(TextActor, Font, string, &Engine::TextActor::SetFont, &Engine::TextActor::GetFont)

MFLECT_HIERARCHY_TYPE(RichText, Engine::RichText, TransformActor)

}  // namespace Engine
