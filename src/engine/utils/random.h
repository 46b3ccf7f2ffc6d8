#pragma once
// The game layer's two random sources, main thread only. The shared pseudo-random generator:
// one 32-bit state for the whole program, never seeded, so every run draws the same sequence.
// The standard random function: whole numbers 0 to 32767 from a state of its own that the
// level screens seed; our own generator, so a seed gives the same numbers on every system.
#include <cstdint>
#include <functional>

namespace Engine::Utils {

// Advances the state, then (state xor (state >> 15)) mod n: a whole number in [0, n).
uint32_t RandomInt(uint32_t n);
// Advances the state, then lo + (state >> 16) / 65535 * (hi - lo): both ends reachable.
float RandomFloat(float lo, float hi);
// Shuffles four values so that every one leaves its place (a cyclic shuffle).
void ShuffleDirections(int values[4]);

// The next value of the standard random function, 0 to 32767; before any seed it draws as if
// seeded with 1.
int StandardRandom();
void SeedStandardRandom(uint32_t seed);
// For tests: the shared generator's state.
void SetRandomState(uint32_t state);
// For tests: a source that answers StandardRandom instead of the generator; an empty one gives
// the generator back.
void SetStandardRandomSource(std::function<int()> source);

}  // namespace Engine::Utils
