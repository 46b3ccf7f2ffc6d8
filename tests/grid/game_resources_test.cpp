// The resource record: its tests, its arithmetic and its map form.
#include "src/grid/game_resources.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Game::GameResources;

// The tests are not simple opposites: {-2, 0, 0, 0, 1} counts as positive because one count above
// zero is enough, while a lone -1 is non-zero but not positive.
TEST(GameResources, TestsOfTheCounts) {
    struct Case {
        GameResources resources;
        bool zero, nonZero, positive;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, true, false, false},
        {{0, 0, 0, 0, -1}, false, true, false},
        {{0, 3, 0, 0, 0}, false, true, true},
        {{-2, 0, 0, 0, 1}, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.resources.IsZero(), c.zero) << c.resources.Bombs;
        EXPECT_EQ(c.resources.AnyNonZero(), c.nonZero) << c.resources.Bombs;
        EXPECT_EQ(c.resources.AnyPositive(), c.positive) << c.resources.Bombs;
    }
}

TEST(GameResources, DifferenceAndNegationCountByCount) {
    const GameResources a(5, 4, 3, 2, 1), b(1, 1, 1, 1, 5);
    EXPECT_EQ(a - b, GameResources(4, 3, 2, 1, -4));
    EXPECT_EQ(b.Negated(), GameResources(-1, -1, -1, -1, -5));
    const GameResources copy(a);
    EXPECT_EQ(copy, a);
}

// Results that would overflow stop at the nearest int limit. Negating INT_MIN gives INT_MAX, and 0
// - INT_MIN does too. The last count of lowest - highest, -1 - INT_MAX, is exactly INT_MIN and
// needs no clamping.
TEST(GameResources, DifferenceAndNegationHoldToTheIntRange) {
    const GameResources lowest(INT_MIN, INT_MIN, 0, INT_MAX, -1),
        highest(INT_MAX, 1, INT_MIN, INT_MIN, INT_MAX);
    EXPECT_EQ(lowest.Negated(), GameResources(INT_MAX, INT_MAX, 0, -INT_MAX, 1));
    EXPECT_EQ(lowest - highest, GameResources(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN));
    EXPECT_EQ(highest - lowest, GameResources(INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX));
}

// Zero and negative counts get no entry at all. The keys are codes and not positions: the first
// count goes under 9 and the fifth under 0, so 0 is a real key here.
TEST(GameResources, MapKeepsThePositiveCountsByTheirCodes) {
    EXPECT_TRUE(Engine::Utils::GameResourcesToMap(GameResources()).empty());
    EXPECT_TRUE(Engine::Utils::GameResourcesToMap(GameResources(-1, -2, 0, -3, 0)).empty());
    const std::map<int, int> expected = {{9, 1}, {4, 2}, {5, 3}, {7, 4}, {0, 5}};
    EXPECT_EQ(Engine::Utils::GameResourcesToMap(GameResources(1, 2, 3, 4, 5)), expected);
    const std::map<int, int> woodOnly = {{4, 6}};
    EXPECT_EQ(Engine::Utils::GameResourcesToMap(GameResources(0, 6, -1, 0, 0)), woodOnly);
}

}  // namespace
