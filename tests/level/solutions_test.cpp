// The solutions that the level generator writes beside each sample level (tests/fixtures/play/)
// for the play test and the run under X.
#include "tests/level/solutions.h"

#include "src/level/hud/hud.h"

namespace {

using test::Order;
using test::Solution;

using SampleSolution = test::SolutionTest;

// The points are the ones the run under X clicks, so each must hit its object as the level
// opens, and no order's condition holds before it is given.
TEST_P(SampleSolution, EveryOrderPointsAtItsObject) {
    const Solution& solution = GetParam();
    test::LevelHarness level(solution.level);
    ASSERT_NE(level.Screen(), nullptr) << solution.level;
    level.Step();
    ASSERT_FALSE(solution.orders.empty());
    for (const Order& order : solution.orders) {
        EXPECT_GT(order.steps, 0) << order.object;
        // A HUD button and a product are clicked where they are drawn once they are there.
        if (order.kind == "hud") {
            EXPECT_NE(level.Screen()->hud_->GetButton(order.object), nullptr) << order.object;
            continue;
        }
        Game::GridObject* object = level.Find(order.object);
        ASSERT_NE(object, nullptr) << order.object;
        if (order.kind == "product") continue;
        EXPECT_TRUE(object->HitTest(order.point))
            << order.object << " at " << order.point.x << ", " << order.point.y;
        // A wait that already holds before the order would prove nothing.
        if (order.until != "gone" && order.until != "home" && !order.until.empty()) {
            EXPECT_FALSE(level.Screen()->EvaluateConditionExpression(order.until)) << order.until;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, SampleSolution, testing::ValuesIn(test::AllSolutions()),
                         test::SolutionTestName);

}  // namespace
