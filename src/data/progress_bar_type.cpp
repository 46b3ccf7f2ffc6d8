// The tooltip's progress bar: no keys of its own; the registry makes a complete bar by name.
#include "src/data/data_types.h"
#include "src/engine/progress_bar.h"
#include "src/engine/reflection/engine_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(ProgressBar, Engine::ProgressBar, TransformActor)

}  // namespace Game
