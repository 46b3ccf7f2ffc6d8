#pragma once
// One running emitter: its particles in storage of the emitter's cap, made once, and its own
// generator, so the same calls give the same particles.
#include <memory>
#include <vector>

#include "engine/platform/particles/loaded_effect.h"
#include "engine/platform/particles/particle.h"
#include "engine/platform/particles/particle_random.h"
#include "engine/platform/particles/pyro_library.h"
#include "engine/platform/particles/render_context.h"

namespace PyroParticles {

class ParticleEmitter final : public IPyroParticleEmitter {
public:
    ParticleEmitter(std::shared_ptr<RenderContext> context, std::shared_ptr<const LoadedEffect> effect,
                    int index, std::shared_ptr<const EffectTextures> textures);

    void Reset() override;
    void SetTintColor(float red, float green, float blue, float alpha) override;
    void SetTransformMatrix(const float matrix[3][4]) override;
    void Move(float time, float dt, float x, float y, float z, bool interpolate) override;
    void MoveWithTransform(float time, float dt) override;
    void Update(float time, float dt) override;
    void Render() override;
    void Destroy() override;

private:
    ~ParticleEmitter() = default;

    void Age(float dt);
    void Emit(float dt);
    void Spawn(Particle& particle, float along);

    std::shared_ptr<RenderContext> context_;
    std::shared_ptr<const LoadedEffect> effect_;
    const EmitterDefinition& definition_;
    std::shared_ptr<const EffectTextures> textures_;
    std::vector<Particle> particles_;  // cap entries; the first live_ are alive
    int live_ = 0;
    ParticleRandom random_;
    float due_ = 0;  // particles owed by the emission rate, never above the cap
    Colour tint_;
    float matrix_[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    // The emission point moves from `from` to `to` during the next update.
    float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
    bool placed_ = false;
};

}  // namespace PyroParticles
