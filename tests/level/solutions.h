#pragma once
// The solutions that the level generator writes beside each sample level (tests/fixtures/play/):
// orders that point at an object, click and wait, read for the play test and its checks.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "src/shell/profile.h"
#include "tests/support/level_harness.h"

namespace test {

struct Order {
    // What the order clicks: the level object of that UniqueName, or, for the kind "product", the
    // product waiting at that producer, or, for "hud", the HUD's button of that name. The points
    // of a product or a button are taken where the drawing put them.
    std::string kind;
    std::string object;
    Deku2D::Vector2 point;
    // "gone": the object left the map (removed or replaced); "home": gone, and every worker is
    // back; "": nothing to wait for; otherwise a script condition.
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

inline Solution ReadSolution(const std::filesystem::path& path) {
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
        solution.orders.push_back({order.HasMember("kind") ? order["kind"].GetString() : "",
                                   order["object"].GetString(),
                                   {point[0].GetFloat(), point[1].GetFloat()},
                                   order["until"].GetString(),
                                   order["seconds"].GetInt() * 1000 / 16});
    }
    return solution;
}

// Every solution of the folder, by file name.
inline std::vector<Solution> AllSolutions() {
    std::vector<Solution> solutions;
    for (const auto& entry : std::filesystem::directory_iterator(WAYFORGE_FIXTURES_DIR "/play"))
        solutions.push_back(ReadSolution(entry.path()));
    std::sort(solutions.begin(), solutions.end(),
              [](const Solution& a, const Solution& b) { return a.name < b.name; });
    return solutions;
}

// Names the solution in a failure's message.
inline void PrintTo(const Solution& solution, std::ostream* out) {
    *out << solution.name;
}

// The test's name: the solution's file name without ".json".
inline std::string SolutionTestName(const testing::TestParamInfo<Solution>& info) {
    return std::filesystem::path(info.param.name).stem().string();
}

// Each solution plays with a fresh profile in the solution's game mode.
class SolutionTest : public testing::TestWithParam<Solution> {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->mode = GetParam().mode;
    }
};

}  // namespace test
