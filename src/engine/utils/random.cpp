/*
 * Keeps two separate generator states that share one step formula, so draws from one never shift
 * the sequence of the other.
 */
#include "src/engine/utils/random.h"

#include <utility>

namespace Engine::Utils {

uint32_t detail::randomState = 0x09158B8Bu;

namespace {

uint32_t standardState = 1;
std::function<int()> standardSource;

uint32_t Step(uint32_t& state) {
    // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus.
    state = state * detail::kMultiply + detail::kAdd;
    return state;
}

uint32_t Advance() {
    return Step(detail::randomState);
}

}  // namespace

uint32_t RandomInt(uint32_t n) {
    const uint32_t state = Advance();
    // Mixes higher bits into the low ones, which repeat quickly in such a generator; n must not be
    // 0.
    return (state ^ (state >> 15)) % n;
}

float RandomFloat(float lo, float hi) {
    return lo + static_cast<float>(Advance() >> 16) / 65535.0f * (hi - lo);
}

void ShuffleDirections(int values[4]) {
    ShuffleByPick(values, NextShufflePick());
}

int StandardRandom() {
    // While a source is installed, standardState stands still.
    if (standardSource) return standardSource();
    return static_cast<int>((Step(standardState) >> 16) & 0x7FFFu);
}

void SetRandomState(uint32_t state) {
    detail::randomState = state;
}

void SeedStandardRandom(uint32_t seed) {
    standardState = seed;
}

void SetStandardRandomSource(std::function<int()> source) {
    standardSource = std::move(source);
}

}  // namespace Engine::Utils
