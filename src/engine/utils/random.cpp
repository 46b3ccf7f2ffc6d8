#include "src/engine/utils/random.h"

#include <utility>

namespace Engine::Utils {

namespace {

uint32_t randomState = 0x09158B8Bu;
uint32_t standardState = 1;
std::function<int()> standardSource;

uint32_t Step(uint32_t& state) {
    state = state * 214013u + 2531011u;
    return state;
}

uint32_t Advance() {
    return Step(randomState);
}

// RandomInt with n known where it is called, so that the remainder needs no division.
template <uint32_t kN>
uint32_t RandomBelow() {
    const uint32_t state = Advance();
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
    // Value i trades places with one of the values after it: RandomInt(3 - i) each time.
    std::swap(values[0], values[1 + RandomBelow<3>()]);
    std::swap(values[1], values[2 + RandomBelow<2>()]);
    std::swap(values[2], values[3 + RandomBelow<1>()]);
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
