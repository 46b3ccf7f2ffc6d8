/*
 * Does the arithmetic and tests on the five counts by copying them into an array, so that one loop
 * serves them all. Counts and FromCounts convert both ways and must keep the same order, as must
 * the map codes at the end.
 */
#include "src/grid/game_resources.h"

#include <algorithm>
#include <array>
#include <functional>

namespace Game {

namespace {

std::array<int, 5> Counts(const GameResources& r) {
    return {r.Food, r.Wood, r.Stones, r.Money, r.Bombs};
}

GameResources FromCounts(const std::array<int, 5>& c) {
    return {c[0], c[1], c[2], c[3], c[4]};
}

bool AnyCount(const GameResources& r, const std::function<bool(int)>& test) {
    const std::array<int, 5> counts = Counts(r);
    return std::any_of(counts.begin(), counts.end(), test);
}

}  // namespace

MFLECT_DEFINE_GET_TYPE_INFO(GameResources, "GameResources")

bool GameResources::AnyPositive() const {
    return AnyCount(*this, [](int count) { return count > 0; });
}

bool GameResources::IsZero() const {
    return !AnyNonZero();
}

bool GameResources::AnyNonZero() const {
    return AnyCount(*this, [](int count) { return count != 0; });
}

GameResources GameResources::operator-(const GameResources& other) const {
    std::array<int, 5> counts = Counts(*this);
    const std::array<int, 5> subtracted = Counts(other);
    // Subtracted in 64 bits, since the int result could overflow before the clamp: the largest int
    // minus -1 stays the largest int.
    for (size_t i = 0; i < counts.size(); ++i)
        counts[i] = ClampedCount(int64_t{counts[i]} - int64_t{subtracted[i]});
    return FromCounts(counts);
}

GameResources GameResources::Negated() const {
    // Subtracting from zero goes through the clamp, so the smallest int becomes the largest
    // instead of overflowing.
    return GameResources() - *this;
}

}  // namespace Game

namespace Engine::Utils {

std::map<int, int> GameResourcesToMap(const Game::GameResources& resources) {
    constexpr std::array<int, 5> kMapCodes = {9, 4, 5, 7, 0};
    const std::array<int, 5> counts = Game::Counts(resources);
    std::map<int, int> map;
    // Zero and negative counts get no entry, so callers must not expect five keys.
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) map[kMapCodes[i]] = counts[i];
    return map;
}

}  // namespace Engine::Utils
