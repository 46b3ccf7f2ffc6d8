#pragma once
// One raindrop, snowflake or puff of smoke: a sprite that flies in one direction with a random
// speed, sways, shrinks and fades in, and tells its system when it dies so that the system can
// take it back into its pool.
#include <functional>

#include "src/engine/sprite_actor.h"
#include "src/level/weather/custom_particle_params.h"

class CustomParticle : public Engine::SpriteActor {
public:
    using Finished = std::function<void(CustomParticle*)>;

    // The sprite, centred, the direction made of length 1 (none stays none), then the draws
    // of Respawn.
    explicit CustomParticle(const CustomParticleParams& params);

    // Dies once its age has passed its life time or it has shrunk below zero; else flies.
    void Update(float dt) override;
    // A new life, speed and size; the colour and the death flag stay.
    void Respawn();
    bool IsAlive() const { return !dead_; }

    void SetFinished(Finished finished) { finished_ = std::move(finished); }
    float GetAge() const { return age_; }
    float GetLifeTime() const { return lifeTime_; }
    const Deku2D::Vector2& GetVelocity() const { return velocity_; }
    const Deku2D::Vector2& GetSizeScale() const { return size_; }

private:
    void Die();

    Finished finished_;
    CustomParticleParams params_;
    bool dead_ = false;
    float age_ = 0.0f;
    float lifeTime_ = 0.0f;
    Deku2D::Vector2 velocity_{0.0f, 0.0f};
    Deku2D::Vector2 size_{0.0f, 0.0f};
};
