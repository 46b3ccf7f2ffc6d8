#include "src/level/weather/custom_particle_system.h"

#include <algorithm>
#include <cmath>

#include "src/level/weather/emitter.h"

namespace Game {

namespace {

constexpr float kScreenWidth = 1366.0f;
constexpr float kScreenHeight = 768.0f;

Engine::Color ShadeColour(float alpha) {
    return Engine::Color(255, 255, 255, static_cast<uint8_t>(alpha));
}

// A clear shade is not drawn at all: it would only cost a full-screen draw.
void SetShadeAlpha(Engine::SpriteActor& shade, float alpha) {
    shade.SetColor(ShadeColour(alpha));
    shade.SetVisible(shade.Color.a != 0);
}

}  // namespace

CustomParticleSystem::~CustomParticleSystem() {
    for (const auto& [particle, inUse] : pool_) {
        if (particle->GetParent() != nullptr) particle->RemoveFromParent();
        delete particle;
    }
}

void CustomParticleSystem::Setup(const CustomParticleParams& params) {
    params_ = params;
    shadeDelay_ = params.shadeDelay;
    shade_ = new Engine::SpriteActor;
    shade_->SetSpriteId(params.shadeSpriteId);
    SetShadeAlpha(*shade_, 0.0f);
    // The shade's picture is stretched over the emission area, which slanting flight either
    // way widens.
    shade_->SetScale({kScreenWidth + kScreenHeight * std::fabs(params.direction.x), kScreenHeight});
    InsertChild(shade_, 0);
}

float CustomParticleSystem::ShadeAlpha() const {
    return shade_ != nullptr ? static_cast<float>(shade_->Color.a) : 0.0f;
}

void CustomParticleSystem::AddEmitter(Emitter* emitter) {
    emitters_.push_back(emitter);
    InsertChild(emitter, 0);
}

void CustomParticleSystem::Start() {
    time_ = 0.0f;
    fadeFrom_ = ShadeAlpha();
    state_ = Emitting;
    for (Emitter* emitter : emitters_) {
        emitter->ResetTime();
        emitter->SetActive(true);
    }
}

void CustomParticleSystem::Stop() {
    time_ = 0.0f;
    fadeFrom_ = ShadeAlpha();
    state_ = Stopped;
    for (Emitter* emitter : emitters_) emitter->SetActive(false);
}

void CustomParticleSystem::Emit(const Deku2D::Vector2& position) {
    auto entry = std::find_if(pool_.begin(), pool_.end(), [](const auto& pooled) { return !pooled.second; });
    if (entry == pool_.end()) {
        auto* particle = new CustomParticle(params_);
        const size_t index = pool_.size();
        // Dead: off the tree and free for the next emission.
        particle->SetFinished([this, index](CustomParticle* dead) {
            dead->RemoveFromParent();
            pool_[index].second = false;
        });
        pool_.emplace_back(particle, false);
        entry = pool_.end() - 1;
    }
    entry->second = true;
    CustomParticle* particle = entry->first;
    particle->Respawn();
    particle->SetPosition(position);
    InsertChild(particle, 0);
}

void CustomParticleSystem::Update(float dt) {
    // In the second after the delay the shade goes from the alpha it had at the start or stop
    // towards opaque or clear, so a stop during the fade-in fades down from where it was; from
    // then on it stays on its target.
    const float sinceDelay = time_ - shadeDelay_;
    if (shade_ != nullptr && sinceDelay > 0.0f) {
        const float target = state_ == Emitting ? 255.0f : 0.0f;
        SetShadeAlpha(*shade_, fadeFrom_ + (target - fadeFrom_) * std::min(sinceDelay, 1.0f));
    }
    time_ += dt;
    // The actor walk takes the children present at its start, so a particle that dies and an
    // emission inserted at index 0 during it leave it valid.
    Engine::TransformActor::Update(dt);
}

}  // namespace Game
