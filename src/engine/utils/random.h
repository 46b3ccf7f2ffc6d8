#pragma once
// The game layer's two random sources, main thread only. The shared pseudo-random generator:
// one 32-bit state for the whole program, never seeded, so every run draws the same sequence.
// The standard random function: whole numbers 0 to 32767 from a state of its own that the
// level screens seed; our own generator, so a seed gives the same numbers on every system.
#include <cstdint>
#include <functional>

namespace Engine::Utils {

namespace detail {
// The shared generator: its state (random.cpp) and its step, state x kMultiply + kAdd. Here so
// that the shuffle's draws inline into the loops that make them.
extern uint32_t randomState;
inline constexpr uint32_t kMultiply = 214013u, kAdd = 2531011u;
}  // namespace detail

// Advances the state, then (state xor (state >> 15)) mod n: a whole number in [0, n).
uint32_t RandomInt(uint32_t n);
// Advances the state, then lo + (state >> 16) / 65535 * (hi - lo): both ends reachable.
float RandomFloat(float lo, float hi);
// Shuffles four values so that every one leaves its place (a cyclic shuffle).
void ShuffleDirections(int values[4]);

namespace detail {
// The pick from the state, which it advances three steps.
inline int ShufflePickFrom(uint32_t& state) {
    using detail::kAdd, detail::kMultiply;
    // The second and third states straight from the first (two and three steps folded into one
    // multiply and add each), not one after the other.
    constexpr uint32_t kMultiply2 = kMultiply * kMultiply, kAdd2 = kAdd * kMultiply + kAdd;
    constexpr uint32_t kMultiply3 = kMultiply2 * kMultiply, kAdd3 = kAdd2 * kMultiply + kAdd;
    const uint32_t first = state * kMultiply + kAdd, second = state * kMultiply2 + kAdd2;
    state = state * kMultiply3 + kAdd3;
    return static_cast<int>(2 * ((first ^ (first >> 15)) % 3) + ((second ^ (second >> 15)) % 2));
}
}  // namespace detail

// The shuffle in two parts, for callers that keep their values otherwise: the picks of the next
// ShuffleDirections, the state advanced as the shuffle advances it (three steps), and the
// shuffle of four values by those picks. A pick is 2 x (the place after it, 0..2, that value 0
// trades with) + (the place after it, 0..1, that value 1 trades with); value 2 always trades
// with value 3, as RandomInt(1) is always 0.
inline int NextShufflePick() {
    return detail::ShufflePickFrom(detail::randomState);
}
// The picks of NextShufflePick for a loop that draws many: the state is taken into the object
// for as long as it lives, where the compiler can keep it in a register (the shared state in
// memory is written anew after each draw, as any store of the loop might be one to it). Nothing
// else draws from the shared generator while one lives.
class ShufflePicks {
public:
    ShufflePicks() : state_(detail::randomState) {}
    ~ShufflePicks() { detail::randomState = state_; }
    ShufflePicks(const ShufflePicks&) = delete;
    ShufflePicks& operator=(const ShufflePicks&) = delete;
    int Next() { return detail::ShufflePickFrom(state_); }

private:
    uint32_t state_;
};
template <typename Value>
constexpr void ShuffleByPick(Value values[4], int pick) {
    const auto trade = [&values](int place, int other) {
        const Value kept = values[place];
        values[place] = values[other];
        values[other] = kept;
    };
    trade(0, 1 + pick / 2);
    trade(1, 2 + pick % 2);
    trade(2, 3);
}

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
