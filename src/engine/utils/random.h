#pragma once
// The shared pseudo-random generator of the game layer: one 32-bit state for the whole
// program, never seeded, so every run draws the same sequence. Main thread only.
#include <cstdint>

namespace Engine::Utils {

// Advances the state, then (state xor (state >> 15)) mod n: a whole number in [0, n).
uint32_t RandomInt(uint32_t n);
// Advances the state, then lo + (state >> 16) / 65535 * (hi - lo): both ends reachable.
float RandomFloat(float lo, float hi);
// Shuffles four values so that every one leaves its place (a cyclic shuffle).
void ShuffleDirections(int values[4]);

}  // namespace Engine::Utils
