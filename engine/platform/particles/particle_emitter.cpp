/*
 * Simulates one emitter in a fixed pool and draws it in batches of quads. A frame places the
 * emission point with Move or MoveWithTransform, then calls Update, which ages the live particles
 * and spawns new ones along the path since the last update, then Render. The first live_ entries
 * of the pool are the living ones, and every step relies on that. Random draws come from the
 * emitter's own seeded generator, so their order is part of the result.
 */
#include "engine/platform/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/particles/particle_quads.h"

namespace PyroParticles {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
constexpr float kFullTurn = 6.28318530717959f;

}  // namespace

// effect_ is declared before definition_, so the reference is taken from the member that keeps the
// definition alive. The index is not checked here.
ParticleEmitter::ParticleEmitter(std::shared_ptr<RenderContext> context,
                                 std::shared_ptr<const LoadedEffect> effect, int index,
                                 std::shared_ptr<const EffectTextures> textures)
    : context_(std::move(context)),
      effect_(std::move(effect)),
      definition_(effect_->definition.emitters[static_cast<size_t>(index)]),
      textures_(std::move(textures)),
      particles_(static_cast<size_t>(definition_.cap)),
      random_(definition_.seed) {}

// Tint and matrix survive a reset. Clearing placed_ makes the next Move start at its own point
// instead of drawing a path from the old one.
void ParticleEmitter::Reset() {
    live_ = 0;
    random_ = ParticleRandom(definition_.seed);
    due_ = 0;
    fromX_ = fromY_ = toX_ = toY_ = 0;
    placed_ = false;
}

void ParticleEmitter::SetTintColor(float red, float green, float blue, float alpha) {
    tint_ = {red, green, blue, alpha};
}

// One non-finite entry rejects the whole matrix and the former one stays in force.
void ParticleEmitter::SetTransformMatrix(const float matrix[3][4]) {
    if (!std::all_of(&matrix[0][0], &matrix[0][0] + 12, [](float v) { return std::isfinite(v); })) return;
    std::copy(&matrix[0][0], &matrix[0][0] + 12, &matrix_[0][0]);
}

// Several moves before one update keep the first starting point and only shift the end.
void ParticleEmitter::Move(float time, float dt, float x, float y, float z, bool interpolate) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    toX_ = x, toY_ = y;
    if (!interpolate || !placed_) fromX_ = x, fromY_ = y;
    placed_ = true;
}

void ParticleEmitter::MoveWithTransform(float time, float dt) {
    Move(time, dt, matrix_[0][3], matrix_[1][3], matrix_[2][3], true);
}

// The comparison is negated so that a NaN step is refused too. Ageing comes first, so new
// particles start at age 0 and are not moved in the update that emits them.
void ParticleEmitter::Update(float time, float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    Age(dt);
    if (time < definition_.emissionTime) Emit(dt);
    fromX_ = toX_, fromY_ = toY_;
}

void ParticleEmitter::Age(float dt) {
    for (int i = 0; i < live_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        // The last live particle fills the gap and i stays put, because that particle has not been
        // aged yet.
        if (!(p.age < p.life)) {
            p = particles_[static_cast<size_t>(--live_)];
            continue;
        }
        p.vx += definition_.gravityX * dt;
        p.vy += definition_.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.angle += p.spin * dt;
        ++i;
    }
}

void ParticleEmitter::Emit(float dt) {
    // At rate 10 and dt 0.25, 2.5 are due: 2 are emitted and 0.5 is carried, so the next such
    // update emits 3. Whole particles that find no room are dropped, not owed.
    due_ = std::min(due_ + definition_.rate * dt, static_cast<float>(definition_.cap) + 1.0f);
    const float whole = std::floor(due_);
    due_ -= whole;
    const int room = definition_.cap - live_;
    const int count = whole < static_cast<float>(room) ? static_cast<int>(whole) : room;
    for (int i = 1; i <= count; ++i)
        Spawn(particles_[static_cast<size_t>(live_++)], static_cast<float>(i) / static_cast<float>(count));
}

void ParticleEmitter::Spawn(Particle& p, float along) {
    const EmitterDefinition& d = definition_;
    float offsetX = 0, offsetY = 0;
    if (d.shape == SpawnShape::Circle) {
        // The square root spreads points evenly over the area: with radius 10, a draw of 0.25
        // gives distance 5, and that inner circle is a quarter of the area.
        const float distance = d.radius * std::sqrt(random_.Next()), turn = kFullTurn * random_.Next();
        offsetX = distance * std::cos(turn), offsetY = distance * std::sin(turn);
    } else if (d.shape == SpawnShape::Box) {
        offsetX = d.width * (random_.Next() - 0.5f), offsetY = d.height * (random_.Next() - 0.5f);
    }
    const float heading = (d.direction + d.spread * (random_.Next() - 0.5f)) * kRadiansPerDegree;
    const float speed = random_.Between(d.speed);
    const float localVx = std::cos(heading) * speed, localVy = std::sin(heading) * speed;
    const float(&m)[3][4] = matrix_;
    // Only the matrix's upper 2 x 2 part is applied, since the position already comes from the
    // path.
    p.x = fromX_ + (toX_ - fromX_) * along + m[0][0] * offsetX + m[0][1] * offsetY;
    p.y = fromY_ + (toY_ - fromY_) * along + m[1][0] * offsetX + m[1][1] * offsetY;
    p.vx = m[0][0] * localVx + m[0][1] * localVy;
    p.vy = m[1][0] * localVx + m[1][1] * localVy;
    p.age = 0;
    p.life = random_.Between(d.life);
    p.startSize = random_.Between(d.startSize);
    p.endSize = random_.Between(d.endSize);
    p.angle = 360.0f * random_.Next();
    p.spin = random_.Between(d.spin);
}

void ParticleEmitter::Render() {
    RenderContext& c = *context_;
    PyroGraphics::ITexture* texture = textures_->Get(definition_.bitmap);
    if (live_ == 0 || c.device == nullptr || c.buffer == nullptr || texture == nullptr) return;
    c.device->SetBlend(definition_.blendSource, definition_.blendDestination);
    c.device->SetTexture(0, texture);
    // 1300 particles go out as 512, 512 and 276, each batch overwriting the buffer from its start.
    for (int first = 0; first < live_; first += PyroGraphics::kBufferQuads) {
        const int count = std::min(PyroGraphics::kBufferQuads, live_ - first);
        WriteParticleQuads(&particles_[static_cast<size_t>(first)], count, definition_, tint_,
                           c.scratch.data());
        if (c.buffer->Write(c.scratch.data(), 0, count * PyroGraphics::kQuadBytes, 0) !=
            PyroGraphics::kResultOk)
            return;
        c.device->RenderQuads2(c.buffer, 0, count, 0);
    }
}

void ParticleEmitter::Destroy() {
    delete this;
}

}  // namespace PyroParticles
