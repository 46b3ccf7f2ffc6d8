#pragma once
// What every weather particle is made from: its life, flight, size, fade-in and sway, the
// sprites of the particle and of the shade, and the delay of the shade's fades. Copied by value
// into the system and into each particle.
#include <functional>
#include <string>

#include "deku2d/2de_Core.h"

struct CustomParticleParams {
    // Ranges hold the lower end in x and the upper in y.
    Deku2D::Vector2 lifeRange{1.0f, 1.0f};
    Deku2D::Vector2 direction{0.0f, 0.0f};
    Deku2D::Vector2 speedRange{0.0f, 0.0f};
    Deku2D::Vector2 scaleRange{0.0f, 0.0f};
    // Shrink per second on x and y.
    Deku2D::Vector2 scaleSpeed{0.0f, 0.0f};
    // Sway amplitudes, pixels per second.
    Deku2D::Vector2 deviation{0.0f, 0.0f};
    // Below 0.001, or above it and below a particle's life time, the particle shrinks all its life.
    float scaleChangeTime = 0.0f;
    std::string spriteId;
    std::string shadeSpriteId;
    float shadeDelay = 0.0f;
    float appearTime = 1.0f;
    // Extra velocity by the particle's age; empty without sway.
    std::function<Deku2D::Vector2(float)> sway;
};

namespace Game {

// A value of the range drawn from the standard random function, in hundredths from its lower end.
float DrawInRange(const Deku2D::Vector2& range);

}  // namespace Game
