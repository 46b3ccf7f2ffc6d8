// The value types the rest of the schema is built from.
#include "src/engine/box.h"
#include "src/engine/color.h"
#include "src/engine/reflection/engine_types.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_VALUE_TYPE(Vector2, Deku2D::Vector2)
MFLECT_FIELD(Vector2, X, float, x)
MFLECT_DEFAULT(Vector2, X, 0.0f)
MFLECT_FIELD(Vector2, Y, float, y)
MFLECT_DEFAULT(Vector2, Y, 0.0f)

MFLECT_VALUE_TYPE(Color, Engine::Color)
MFLECT_FIELD(Color, R, uchar_t, r)
MFLECT_DEFAULT(Color, R, 255)
MFLECT_FIELD(Color, G, uchar_t, g)
MFLECT_DEFAULT(Color, G, 255)
MFLECT_FIELD(Color, B, uchar_t, b)
MFLECT_DEFAULT(Color, B, 255)
MFLECT_FIELD(Color, A, uchar_t, a)
MFLECT_DEFAULT(Color, A, 255)

// The reader fills the corners in place and leaves them as written; only set_value orders them.
MFLECT_VALUE_TYPE(Box, Engine::Box)
MFLECT_FIELD(Box, Min, Vector2, Min, &Engine::Box::SetMin)
MFLECT_DEFAULT(Box, Min, 0.0f, 0.0f)
MFLECT_FIELD(Box, Max, Vector2, Max, &Engine::Box::SetMax)
MFLECT_DEFAULT(Box, Max, 0.0f, 0.0f)

}  // namespace Engine
