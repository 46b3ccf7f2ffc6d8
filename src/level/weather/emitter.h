#pragma once
// A point of the weather's emission area that hands its system a new particle at random
// intervals while it is active.
#include "src/engine/transform_actor.h"

namespace Game {

class CustomParticleSystem;

class Emitter : public Engine::TransformActor {
public:
    // The first wait is drawn from the interval range at once.
    Emitter(CustomParticleSystem* system, float minInterval, float maxInterval);

    // Nothing while inactive. A step that finds the wait over emits at the emitter's position,
    // draws the next wait and starts counting again; any other step counts.
    void Update(float dt) override;

    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    void ResetTime() { time_ = 0.0f; }
    float GetNextEmit() const { return nextEmit_; }

private:
    CustomParticleSystem* system_;
    float minInterval_;
    float maxInterval_;
    bool active_ = false;
    float time_ = 0.0f;
    float nextEmit_;
};

}  // namespace Game
