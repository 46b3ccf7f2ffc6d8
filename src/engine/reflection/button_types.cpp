// The button's one key, its label, and the slider, which has none: both build themselves.
#include "src/engine/button.h"
#include "src/engine/reflection/engine_types.h"
#include "src/engine/slider.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(Button, Engine::Button, GridObject)
MFLECT_ACCESSOR(Button, Text, string, &Engine::Button::SetText, &Engine::Button::GetText)
MFLECT_DEFAULT(Button, Text, "")

MFLECT_HIERARCHY_TYPE(Slider, Engine::Slider, TransformActor)

}  // namespace Engine
