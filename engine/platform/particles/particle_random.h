#pragma once
// The generator of one emitter: the same seed gives the same numbers on every machine.
#include <cstdint>

#include "engine/platform/particles/effect_definition.h"

namespace PyroParticles {

class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    float Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
    }
    float Between(const Range& range) { return range.min + (range.max - range.min) * Next(); }

private:
    uint64_t state_;
};

}  // namespace PyroParticles
