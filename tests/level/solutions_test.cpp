// The solutions that the level generator writes beside each sample level (tests/fixtures/play/)
// for the play test and the run under X.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/shell/profile.h"
#include "tests/support/level_harness.h"

namespace {

struct Order {
    std::string object;
    Deku2D::Vector2 point;
    // "gone": the object left the map (removed or replaced); otherwise a script condition.
    std::string until;
    // The longest the order may take, the wait for a free worker included.
    int steps = 0;
};

struct Solution {
    std::string name;
    std::string level;
    Game::EGameMode mode = Game::EGameMode::NORMAL;
    std::vector<Order> orders;
};

Solution ReadSolution(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    Solution solution{path.filename().string(),
                      document["level"].GetString(),
                      static_cast<Game::EGameMode>(document["mode"].GetInt()),
                      {}};
    for (const auto& order : document["orders"].GetArray()) {
        const auto& point = order["point"].GetArray();
        solution.orders.push_back({order["object"].GetString(),
                                   {point[0].GetFloat(), point[1].GetFloat()},
                                   order["until"].GetString(),
                                   order["seconds"].GetInt() * 1000 / 16});
    }
    return solution;
}

std::vector<Solution> Solutions() {
    std::vector<Solution> solutions;
    for (const auto& entry : std::filesystem::directory_iterator(WAYFORGE_FIXTURES_DIR "/play"))
        solutions.push_back(ReadSolution(entry.path()));
    std::sort(solutions.begin(), solutions.end(),
              [](const Solution& a, const Solution& b) { return a.name < b.name; });
    return solutions;
}

class SampleSolution : public testing::TestWithParam<Solution> {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->mode = GetParam().mode;
    }
};

// The points are the ones the run under X clicks, so each must hit its object as the level
// opens, and no order's condition holds before it is given.
TEST_P(SampleSolution, EveryOrderPointsAtItsObject) {
    const Solution& solution = GetParam();
    test::LevelHarness level(solution.level);
    ASSERT_NE(level.Screen(), nullptr) << solution.level;
    level.Step();
    ASSERT_FALSE(solution.orders.empty());
    for (const Order& order : solution.orders) {
        Game::GridObject* object = level.Find(order.object);
        ASSERT_NE(object, nullptr) << order.object;
        EXPECT_TRUE(object->HitTest(order.point))
            << order.object << " at " << order.point.x << ", " << order.point.y;
        EXPECT_GT(order.steps, 0) << order.object;
        // A wait that already holds before the order would prove nothing.
        if (order.until != "gone") {
            EXPECT_FALSE(level.Screen()->EvaluateConditionExpression(order.until)) << order.until;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, SampleSolution, testing::ValuesIn(Solutions()),
                         [](const testing::TestParamInfo<Solution>& info) {
                             return std::filesystem::path(info.param.name).stem().string();
                         });

}  // namespace
