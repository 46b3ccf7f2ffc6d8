// The sound actor's keys in table order, each with its default; the grace time's default (1)
// is not what a new actor starts with (0.5).
#include "src/engine/reflection/engine_types.h"
#include "src/engine/sound_actor.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(SoundActor, Engine::SoundActor, Actor)
MFLECT_ACCESSOR(SoundActor, Filename, string, &Engine::SoundActor::SetFilename,
                &Engine::SoundActor::GetFilename)
MFLECT_DEFAULT(SoundActor, Filename, "")
MFLECT_STORED(SoundActor, Loop, bool, Loop)
MFLECT_DEFAULT(SoundActor, Loop, false)
MFLECT_STORED(SoundActor, Volume, float, Volume)
MFLECT_DEFAULT(SoundActor, Volume, 1.0f)
MFLECT_ACCESSOR(SoundActor, PreDelay, float, &Engine::SoundActor::SetPreDelay,
                &Engine::SoundActor::GetPreDelay)
MFLECT_DEFAULT(SoundActor, PreDelay, 0.0f)
MFLECT_ACCESSOR(SoundActor, PostDelay, float, &Engine::SoundActor::SetPostDelay,
                &Engine::SoundActor::GetPostDelay)
MFLECT_DEFAULT(SoundActor, PostDelay, 0.0f)
MFLECT_STORED(SoundActor, AfterDeathLifetime, float, AfterDeathLifetime)
MFLECT_DEFAULT(SoundActor, AfterDeathLifetime, 1.0f)

}  // namespace Engine
