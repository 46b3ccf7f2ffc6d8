#pragma once
// The weather over the whole screen: a grid of emitters that spawn sprite particles while the
// system runs, and a full-screen shade that fades in after a start and out after a stop.
// Particles are pooled: the pool grows to the largest number alive at once and its members are
// used again, so steady weather allocates nothing.
#include <utility>
#include <vector>

#include "src/engine/sprite_actor.h"
#include "src/level/weather/custom_particle.h"

namespace Game {

class Emitter;

class CustomParticleSystem : public Engine::TransformActor {
public:
    enum State : int { Emitting = 0, Stopped = 1 };

    CustomParticleSystem() = default;
    // Detaches the pooled particles still flying and deletes every one, then the emitters and
    // the shade go with the subtree.
    ~CustomParticleSystem() override;

    // The shade's fade, then the children: emitters, particles and the shade.
    void Update(float dt) override;

    // Takes the parameters and makes the transparent shade over the emission area.
    void Setup(const CustomParticleParams& params);
    void AddEmitter(Emitter* emitter);
    void Start();
    // Particles in flight live on.
    void Stop();
    // A free pooled particle, or a new one, born at the position (the system's coordinates).
    void Emit(const Deku2D::Vector2& position);

    int GetState() const { return state_; }
    Engine::SpriteActor* GetShade() const { return shade_; }
    const std::vector<Emitter*>& GetEmitters() const { return emitters_; }
    // Every particle made so far, with whether it flies.
    const std::vector<std::pair<CustomParticle*, bool>>& GetPool() const { return pool_; }

private:
    float ShadeAlpha() const;

    std::vector<Emitter*> emitters_;
    std::vector<std::pair<CustomParticle*, bool>> pool_;
    int state_ = Stopped;
    Engine::SpriteActor* shade_ = nullptr;
    float time_ = 0.0f;
    float shadeDelay_ = 0.0f;
    CustomParticleParams params_;
    // The shade's alpha when the running fade began.
    float fadeFrom_ = 0.0f;
};

}  // namespace Game
