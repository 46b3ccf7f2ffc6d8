#pragma once
// A level of free ground with a camp and the objects a test of the level screen's services
// names, opened through the harness (its briefing still open, so the level waits in Idle), and
// the scripted standard random function.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/engine/utils/random.h"
#include "src/level/game_screen.h"
#include "src/shell/profile.h"
#include "tests/level/level_files.h"
#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace test {

// The standard random function answers the values in order, then 0.
inline void ScriptRandom(std::vector<int> values) {
    Engine::Utils::SetStandardRandomSource(
        [values, next = size_t{0}]() mutable { return next < values.size() ? values[next++] : 0; });
}

class ServicesLevelTest : public ::testing::Test {
protected:
    void SetUp() override { *GetCurrentProfile() = Profile{}; }

    // settings: keys of LevelSettings; the camp stands in the north-west.
    void Open(const std::string& settings, std::vector<Placeholder> objects,
              const std::string& cells = std::string(Game::GridLayer::kCells, '1')) {
        harness.reset();  // one harness at a time: each owns the root window
        objects.push_back(CampAt(32, 32));
        const std::string path =
            folder_.Write("Level1_06.json", LevelDocument(settings, objects, cells)).string();
        harness = std::make_unique<LevelHarness>(path);
        screen = harness->Screen();
        ASSERT_NE(screen, nullptr) << "the level was refused";
    }
    Game::GridObject* Find(const std::string& uniqueName) const { return harness->Find(uniqueName); }
    // The briefing is pressed away; the level then plays.
    void CloseBriefing() {
        harness->CloseBriefing();
        ASSERT_EQ(screen->state_, GameScreen::Playing);
    }

    std::unique_ptr<LevelHarness> harness;
    GameScreen* screen = nullptr;

private:
    TempFolder folder_;
};

}  // namespace test
