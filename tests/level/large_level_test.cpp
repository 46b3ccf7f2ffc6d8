// A level of very many objects starts in a time that grows about as their count does: the first
// level with its trees copied until it holds 20,000 objects, the copies on the trees' own cells.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace {

constexpr size_t kObjects = 20000;

// level1_01 with copies of its trees (named Tree_copy_1, ...) until it has `objects` children.
std::string ForestOfFirstLevel(size_t objects) {
    rapidjson::Document level;
    level.Parse(test::ReadFile("res/json/levels/level1_01.json").c_str());
    EXPECT_FALSE(level.HasParseError());
    rapidjson::Value& children = level["Children"];
    std::vector<rapidjson::SizeType> trees;
    for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
        const std::string reference = children[i]["ExternalReference"].GetString();
        if (reference.find("/Tree.json") != std::string::npos) trees.push_back(i);
    }
    EXPECT_FALSE(trees.empty());
    auto& allocator = level.GetAllocator();
    for (size_t copy = 1; children.Size() < objects; ++copy) {
        rapidjson::Value tree(children[trees[copy % trees.size()]], allocator);
        tree["Name"].SetString(("Tree_copy_" + std::to_string(copy)).c_str(), allocator);
        children.PushBack(tree, allocator);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    level.Accept(writer);
    return text.GetString();
}

TEST(LargeLevel, TwentyThousandObjectsStartWithinSeconds) {
    test::TempFolder folder;
    const std::string path = folder.Write("level1_01.json", ForestOfFirstLevel(kObjects)).string();
    const auto begun = std::chrono::steady_clock::now();
    test::LevelHarness level(path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    // Two searches per tree took 100 s and more; a start in line with the count takes a few
    // seconds, several on a busy machine or under a sanitizer.
    EXPECT_LT(seconds, 30.0);
    ASSERT_GT(screen->trees_.size(), kObjects - 30);
    for (size_t i = 1; i < screen->trees_.size(); ++i)
        ASSERT_LE(screen->trees_[i - 1].distance, screen->trees_[i].distance) << i;
    EXPECT_LT(screen->trees_.front().distance, 1000);
}

}  // namespace
