/*
 * Turns particles into vertices, four each, by blending size and colour between the emitter's
 * start and end values at the particle's fraction of life. It keeps no state.
 */
#include "engine/platform/particles/particle_quads.h"

#include <cmath>

namespace PyroParticles {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// NaN fails the first comparison and becomes 0. Adding 0.5 rounds to nearest: 0.5 gives 128 and 1
// gives 255.
uint32_t channelByte(float value) {
    const float clamped = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
    return static_cast<uint32_t>(clamped * 255.0f + 0.5f);
}

float mix(float from, float to, float t) {
    return from + (to - from) * t;
}

// 0xAARRGGBB of channels 0..1; values outside, NaN too, are clamped.
uint32_t packColour(const Colour& colour) {
    return channelByte(colour.alpha) << 24 | channelByte(colour.red) << 16 | channelByte(colour.green) << 8 |
           channelByte(colour.blue);
}

}  // namespace

// The caller provides room for 4 x count vertices, and each life must be non-zero because age is
// divided by it.
void WriteParticleQuads(const Particle* particles, int count, const EmitterDefinition& emitter,
                        const Colour& tint, PyroGraphics::Vertex* out) {
    const Colour& from = emitter.startColour;
    const Colour& to = emitter.endColour;
    for (int i = 0; i < count; ++i, out += 4) {
        const Particle& p = particles[i];
        const float t = p.age / p.life;
        const float half = 0.5f * mix(p.startSize, p.endSize, t);
        // Half the side is folded into cosine and sine, so the corners need only sums. At 90
        // degrees c is 0 and s is half, which puts the first corner at top right: a clockwise turn
        // on screen.
        const float c = std::cos(p.angle * kRadiansPerDegree) * half;
        const float s = std::sin(p.angle * kRadiansPerDegree) * half;
        const uint32_t colour =
            packColour({mix(from.red, to.red, t) * tint.red, mix(from.green, to.green, t) * tint.green,
                        mix(from.blue, to.blue, t) * tint.blue, mix(from.alpha, to.alpha, t) * tint.alpha});
        // The corners (-h, -h), (h, -h), (h, h), (-h, h) turned by the angle.
        out[0] = {p.x - c + s, p.y - s - c, 0, colour, 0.0f, 0.0f};
        out[1] = {p.x + c + s, p.y + s - c, 0, colour, 1.0f, 0.0f};
        out[2] = {p.x + c - s, p.y + s + c, 0, colour, 1.0f, 1.0f};
        out[3] = {p.x - c - s, p.y - s + c, 0, colour, 0.0f, 1.0f};
    }
}

}  // namespace PyroParticles
