// Every sample level of every mode as it starts: its trees and bushes stand in the order of their
// path lengths from the camp, each length the one a search from the camp finds, and taking a
// length without the search draws from the shared generator what the search's walk back draws,
// so the choices of every later search stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "tests/support/level_harness.h"

namespace {

std::vector<std::string> SampleLevelFiles() {
    std::vector<std::string> files;
    for (const char* mode : {"levels", "levels_easy", "levels_hard", "levels_relax"}) {
        const std::string folder = std::string(WAYFORGE_SOURCE_DIR "/assets/res/json/") + mode;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("level", 0) == 0 && entry.path().extension() == ".json")
                files.push_back(std::string("res/json/") + mode + "/" + name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class SamplePaths : public testing::TestWithParam<std::string> {};

TEST_P(SamplePaths, TreesAndBushesStandInTheOrderOfTheirSearchedPathsAndDrawAsTheSearchDoes) {
    test::LevelHarness level(GetParam());
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->camp_, nullptr);
    const Game::GridCell entrance = screen->camp_->GetEntranceCell();
    size_t reached = 0;
    for (const auto* entries : {&screen->trees_, &screen->bushes_}) {
        for (size_t i = 0; i < entries->size(); ++i) {
            const GameScreen::DistanceEntry& entry = (*entries)[i];
            SCOPED_TRACE(entry.object->UniqueName);
            if (i > 0) {
                EXPECT_LE((*entries)[i - 1].distance, entry.distance);
            }
            const uint32_t before = Engine::Utils::detail::randomState;
            if (!screen->FindPathToObject(entrance, entry.object)) continue;
            ++reached;
            const uint32_t afterSearch = Engine::Utils::detail::randomState;
            EXPECT_EQ(entry.distance, static_cast<int>(screen->path_.size()));
            Engine::Utils::detail::randomState = before;
            Game::Grid::DrawWalkBack(screen->path_.size());
            EXPECT_EQ(Engine::Utils::detail::randomState, afterSearch);
        }
    }
    if (!screen->trees_.empty() || !screen->bushes_.empty()) {
        EXPECT_GT(reached, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SamplePaths, testing::ValuesIn(SampleLevelFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(std::string("res/json/").size());
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
