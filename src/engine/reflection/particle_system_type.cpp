// The particle system's keys in table order; the path has no default.
#include "src/engine/particle_system.h"
#include "src/engine/reflection/engine_types.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(ParticleSystem, Engine::ParticleSystem, TransformActor)
MFLECT_ACCESSOR(ParticleSystem, PyroPath, string, &Engine::ParticleSystem::SetPyroPath,
                &Engine::ParticleSystem::GetPyroPath)
MFLECT_STORED(ParticleSystem, Timeout, float, Timeout)
MFLECT_DEFAULT(ParticleSystem, Timeout, 0.0f)
MFLECT_STORED(ParticleSystem, Timeskip, float, Timeskip)
MFLECT_DEFAULT(ParticleSystem, Timeskip, 0.0f)

}  // namespace Engine
