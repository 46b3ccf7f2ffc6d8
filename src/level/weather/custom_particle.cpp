/*
 * Moves one weather sprite through a life that can be repeated. Respawn draws life time, speed and
 * size, and Update then ages, shrinks, moves and fades the sprite until Die reports it through the
 * finished callback. The owner may detach the particle there and later call Respawn to use it
 * again.
 */
#include "src/level/weather/custom_particle.h"

#include <algorithm>
#include <cmath>

CustomParticle::CustomParticle(const CustomParticleParams& params) : params_(params) {
    SetSpriteId(params_.spriteId);
    SetPivot({0.5f, 0.5f});
    Deku2D::Vector2& direction = params_.direction;
    const float length = std::hypot(direction.x, direction.y);
    if (length > 0.0f) direction = {direction.x / length, direction.y / length};
    Respawn();
}

void CustomParticle::Respawn() {
    lifeTime_ = Game::DrawInRange(params_.lifeRange);
    const float speed = Game::DrawInRange(params_.speedRange);
    velocity_ = {params_.direction.x * speed, params_.direction.y * speed};
    age_ = 0.0f;
    const float size = Game::DrawInRange(params_.scaleRange);
    size_ = {size, size};
}

void CustomParticle::Die() {
    dead_ = true;
    if (finished_) finished_(this);
}

void CustomParticle::Update(float dt) {
    if (age_ > lifeTime_) {
        Die();
        return;
    }
    age_ += dt;
    Engine::SpriteActor::Update(dt);
    const float change = params_.scaleChangeTime;
    // Age plays no part here: a change time of 2 shrinks a particle of life 3 from its birth,
    // while one of life 1.5 keeps its size.
    if (change < 0.001f || (change > 0.001f && change < lifeTime_)) {
        size_.x -= params_.scaleSpeed.x * dt;
        size_.y -= params_.scaleSpeed.y * dt;
    }
    // Shrunk away: it leaves its system at once, and this step still moves it.
    if (size_.x < 0.0f) {
        size_ = {0.0f, 0.0f};
        Die();
    }
    const Deku2D::Vector2 sway = params_.sway ? params_.sway(age_) : Deku2D::Vector2{0.0f, 0.0f};
    Position.x += (velocity_.x + sway.x) * dt;
    Position.y += (velocity_.y + sway.y) * dt;
    Scale = size_;
    if (params_.appearTime > 0.001f) {
        // With an appear time of 1, age 0.25 gives alpha 63, cut down from 63.75; the cap keeps
        // older particles at 255.
        const float shown = std::min(age_ / params_.appearTime, 1.0f);
        SetColor(Engine::Color(255, 255, 255, static_cast<uint8_t>(shown * 255.0f)));
    }
}
