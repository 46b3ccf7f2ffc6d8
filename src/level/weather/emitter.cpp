/*
 * Counts time towards a randomly drawn wait and then asks the system for one particle.
 */
#include "src/level/weather/emitter.h"

#include "src/level/weather/custom_particle_params.h"
#include "src/level/weather/custom_particle_system.h"

namespace Game {

Emitter::Emitter(CustomParticleSystem* system, float minInterval, float maxInterval)
    : system_(system),
      minInterval_(minInterval),
      maxInterval_(maxInterval),
      nextEmit_(DrawInRange({minInterval, maxInterval})) {}

void Emitter::Update(float dt) {
    if (!active_) return;
    // The emitting step adds no time: with steps of 0.1 and a wait of 0.25, every fourth step
    // emits.
    if (time_ >= nextEmit_) {
        time_ = 0.0f;
        nextEmit_ = DrawInRange({minInterval_, maxInterval_});
        system_->Emit(Position);
    } else {
        time_ += dt;
    }
}

}  // namespace Game
