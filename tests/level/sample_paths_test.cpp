// Every sample level of every mode as it starts: the order of its trees and bushes by their path
// from the camp, then the path from the camp to each object a player may order, with the shared
// generator's state after each, recorded as one digest. The walk back picks at random among
// equally short paths, so another path, a draw more or less or another order of the trees
// changes the digest; a faster start or search must keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "tests/support/level_harness.h"

namespace {

struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(int64_t item) { value = (value ^ static_cast<uint64_t>(item)) * 1099511628211ull; }
    void Add(const std::string& text) {
        for (const char c : text) Add(static_cast<int64_t>(c));
    }
};

std::vector<std::string> SampleLevelFiles() {
    std::vector<std::string> files;
    for (const char* mode : {"levels", "levels_easy", "levels_hard", "levels_relax"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string("res/json/") + mode)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("level", 0) == 0 && entry.path().extension() == ".json")
                files.push_back(std::string("res/json/") + mode + "/" + name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void AddPathTo(Digest& digest, GameScreen& screen, Game::GridObject& object) {
    digest.Add(object.UniqueName);
    digest.Add(screen.FindPathToObject(screen.camp_->GetEntranceCell(), &object));
    for (const Game::GridCell& cell : screen.path_) digest.Add(cell.Column * 100 + cell.Row);
    digest.Add(Engine::Utils::RandomInt(1u << 30));
}

TEST(SamplePaths, EverySampleLevelStartsAndSearchesAsRecorded) {
    const std::vector<std::string> files = SampleLevelFiles();
    ASSERT_EQ(files.size(), 10u);
    Digest digest;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Game::Grid::ResetWalkBackOrders();
        test::LevelHarness level(file);
        GameScreen* screen = level.Screen();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->camp_, nullptr);
        digest.Add(file);
        for (const auto* entries : {&screen->trees_, &screen->bushes_}) {
            for (const GameScreen::DistanceEntry& entry : *entries) {
                digest.Add(entry.object->UniqueName);
                digest.Add(entry.distance);
            }
        }
        digest.Add(Engine::Utils::RandomInt(1u << 30));
        for (Game::Obstacle* obstacle : screen->obstacles_) AddPathTo(digest, *screen, *obstacle);
        for (Game::Building* building : screen->buildings_) AddPathTo(digest, *screen, *building);
        for (const auto* entries : {&screen->trees_, &screen->bushes_}) {
            for (const GameScreen::DistanceEntry& entry : *entries) AddPathTo(digest, *screen, *entry.object);
        }
    }
    EXPECT_EQ(digest.value, 0xc478da4ef0e003caull);
}

}  // namespace
