#pragma once
// One live particle, in world coordinates from the moment it is emitted.
namespace PyroParticles {

struct Particle {
    float x, y;    // pixels
    float vx, vy;  // pixels per second
    float age, life;
    float startSize, endSize;  // pixels
    float angle, spin;         // degrees, degrees per second
};

}  // namespace PyroParticles
