// The loader's text readers: level numbers from file names, slot variants, delay ranges.
#include <gtest/gtest.h>

#include "src/engine/text_actor.h"
#include "src/level/current_level.h"
#include "src/shell/level_files.h"
#include "tests/level/level_screen.h"

namespace {

// Runs tables of file names, slot texts and captions through the readers of GameScreen and
// compares what comes out, malformed input included. Most readers are static and return their
// result, but ParseLevelNumber also writes the file name and number to static members, to the
// globals CurrentLevelName and CurrentLevelIndex, and to the debug text. Bad input gives a
// fallback value: -1 for a level number, 0 to 0 for a delay.
TEST(LevelNumber, FollowsTheFileNameRule) {
    const struct {
        const char* path;
        const char* fileName;
        // The number is (episode - 1) * 10 + level - 1, so Level3_07 gives 20 + 6 = 26. Only the
        // result's range counts for level0_51, where -10 + 50 = 40 is accepted, while Level5_02
        // would be 41 and gives -1.
        int number;
    } cases[] = {
        {"Level1_01.json", "Level1_01.json", 0},
        {"Level3_07.json", "Level3_07.json", 26},
        {"Level5_01.json", "Level5_01.json", 40},
        {"Level5_02.json", "Level5_02.json", -1},
        {"Level0_05.json", "Level0_05.json", -1},
        {"level_01.json", "level_01.json", -1},
        {"Level1_1.json", "Level1_1.json", -1},
        {"level1_010.json", "level1_010.json", -1},
        {"level1_00.json", "level1_00.json", -1},
        {"level+1_01.json", "level+1_01.json", -1},
        {"level1-01.json", "level1-01.json", -1},
        {"level1_01", "level1_01", 0},
        {"level12_05.json", "level12_05.json", -1},
        {"level0_51.json", "level0_51.json", 40},
        {"level1_01.old.json", "level1_01.old.json", 0},
        {"level1_+1.json", "level1_+1.json", -1},
        {"level1_0x1.json", "level1_0x1.json", -1},
        {"level1_99999999999.json", "level1_99999999999.json", -1},
        {"mylevel1_01.json", "mylevel1_01.json", -1},
        {"maps/x\\Level2_10.json", "Level2_10.json", 19},
        {"_01.json", "_01.json", -1},
        {"res/Level1_01_b.json", "Level1_01_b.json", -1},
        {"res/json/levels/", "", -1},
    };
    // One screen serves all cases, so every parse has to overwrite what the last one stored, also
    // when a valid number is followed by -1.
    GameScreen screen(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GameScreen::LevelNumberOf(c.path), c.number);
        screen.ParseLevelNumber(c.path);
        // Both kinds of slash end the folder part; a path that ends in a slash leaves an empty
        // name.
        EXPECT_EQ(GameScreen::levelFileName_, c.fileName);
        EXPECT_EQ(CurrentLevelName, c.fileName);
        EXPECT_EQ(GameScreen::levelNumber_, c.number);
        EXPECT_EQ(CurrentLevelIndex, c.number);
        EXPECT_EQ(screen.debugText_->GetText(), c.fileName);
    }
}

// The mode shows only in the folder, so the number read back is the same for every mode.
TEST(LevelPath, TheModesFileOfALevelReadsBackToItsIndex) {
    const struct {
        int number;
        Game::EGameMode mode;
        const char* path;
    } cases[] = {
        {0, Game::EGameMode::NORMAL, "res/json/Levels/level1_01.json"},
        {9, Game::EGameMode::HARD, "res/json/Levels_hard/level1_10.json"},
        {10, Game::EGameMode::EASY, "res/json/Levels_easy/level2_01.json"},
        {13, Game::EGameMode::NORMAL, "res/json/Levels/level2_04.json"},
        {39, Game::EGameMode::RELAX, "res/json/Levels_relax/level4_10.json"},
        {40, Game::EGameMode::NORMAL, "res/json/Levels/level5_01.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelFilePath(c.mode, c.number), c.path);
        EXPECT_EQ(GameScreen::LevelNumberOf(c.path), c.number) << c.path;
    }
    // Covers the indices the table leaves out, among them each step from level 10 of an episode to
    // level 1 of the next.
    for (int number = 0; number < LEVEL_COUNT; ++number)
        EXPECT_EQ(GameScreen::LevelNumberOf(LevelFilePath(Game::EGameMode::EASY, number)), number);
}

// Commas separate the pieces and an empty piece still yields a record, so "Farm:3," gives two.
// Only the first colon divides name from parameter: "Market:a:b" keeps "a:b" whole.
TEST(SlotVariants, OneRecordPerPieceWithoutBlanks) {
    using Variants = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* text;
        Variants variants;
    } cases[] = {
        {"", {{"", ""}}},
        {"Farm:3,", {{"Farm", "3"}, {"", ""}}},
        {"Farm", {{"Farm", ""}}},
        {"Farm:3, Sawmill : 3", {{"Farm", "3"}, {"Sawmill", "3"}}},
        {"Market:a:b", {{"Market", "a:b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Variants parsed;
        for (const GameScreen::SlotVariant& variant : GameScreen::ParseVariants(c.text))
            parsed.emplace_back(variant.name, variant.param);
        EXPECT_EQ(parsed, c.variants);
    }
    // Only spaces are removed; the tab stays.
    EXPECT_EQ(GameScreen::StripBlanks(" a b\tc "), "ab\tc");
}

// Without the key the range is silently 0 to 0. With the key but no two numbers it is 0 to 0 as
// well, even if the first was readable as in "delay: 2-y", and a message is logged.
TEST(DelayRange, ReadsTheNumbersAfterTheKeyWhereverItStands) {
    const struct {
        const char* text;
        float minimum, maximum;
        bool logged;
    } cases[] = {
        {"delay: 2 - 5", 2.0f, 5.0f, false},     {"delay: 5-12", 5.0f, 12.0f, false},
        {"fish delay:1.5-3", 1.5f, 3.0f, false}, {"no range", 0.0f, 0.0f, false},
        {"delay: 2", 0.0f, 0.0f, true},          {"delay: x-5", 0.0f, 0.0f, true},
        {"delay: 2-y", 0.0f, 0.0f, true},        {"delay:-", 0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The capture spans just this one call and ends before the expectations, so the log holds
        // nothing from other cases.
        testing::internal::CaptureStderr();
        const auto [minimum, maximum] = GameScreen::ParseDelayRange(c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(log.find("no pair of numbers") != std::string::npos, c.logged) << log;
    }
}

}  // namespace
