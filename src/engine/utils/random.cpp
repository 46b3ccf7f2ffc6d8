#include "src/engine/utils/random.h"

#include <utility>

namespace Engine::Utils {

namespace {

uint32_t randomState = 0x09158B8Bu;
uint32_t standardState = 1;
std::function<int()> standardSource;

constexpr uint32_t kMultiply = 214013u, kAdd = 2531011u;

uint32_t Step(uint32_t& state) {
    state = state * kMultiply + kAdd;
    return state;
}

uint32_t Advance() {
    return Step(randomState);
}

// RandomInt's answer from a state, with n known where it is called, so that the remainder
// needs no division.
template <uint32_t kN>
uint32_t DrawBelow(uint32_t state) {
    return (state ^ (state >> 15)) % kN;
}

}  // namespace

uint32_t RandomInt(uint32_t n) {
    const uint32_t state = Advance();
    return (state ^ (state >> 15)) % n;
}

float RandomFloat(float lo, float hi) {
    return lo + static_cast<float>(Advance() >> 16) / 65535.0f * (hi - lo);
}

void ShuffleDirections(int values[4]) {
    // Value i trades places with one of the values after it: RandomInt(3 - i) each time. The
    // three states all come from the one before them (two and three steps of the generator
    // folded into one multiply and add each), not one after the other.
    constexpr uint32_t kMultiply2 = kMultiply * kMultiply, kAdd2 = kAdd * kMultiply + kAdd;
    constexpr uint32_t kMultiply3 = kMultiply2 * kMultiply, kAdd3 = kAdd2 * kMultiply + kAdd;
    const uint32_t state = randomState;
    const uint32_t first = state * kMultiply + kAdd, second = state * kMultiply2 + kAdd2,
                   third = state * kMultiply3 + kAdd3;
    randomState = third;
    std::swap(values[0], values[1 + DrawBelow<3>(first)]);
    std::swap(values[1], values[2 + DrawBelow<2>(second)]);
    std::swap(values[2], values[3 + DrawBelow<1>(third)]);
}

int StandardRandom() {
    if (standardSource) return standardSource();
    return static_cast<int>((Step(standardState) >> 16) & 0x7FFFu);
}

void SetRandomState(uint32_t state) {
    randomState = state;
}

void SeedStandardRandom(uint32_t seed) {
    standardState = seed;
}

void SetStandardRandomSource(std::function<int()> source) {
    standardSource = std::move(source);
}

}  // namespace Engine::Utils
