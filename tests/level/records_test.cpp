// What a win writes into the profile, and the statistics handed to the statistics screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/config/user_folders.h"
#include "engine/platform/system/native_path.h"
#include "src/shell/map_screen.h"
#include "src/shell/stats_screen.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

// The screens' profile, named so that its saves reach a file of the test program's user folder.
class WinRecord : public LevelScreenTest {
protected:
    // The tests also call this by hand between cases, so a case cannot pass on a file that an
    // earlier one saved. The id is set last, after the base's set-up, which therefore cannot undo
    // it.
    void SetUp() override {
        LevelScreenTest::SetUp();
        // Removing a file that is not there is no error here: remove() then returns false, so the
        // first run needs no check.
        std::filesystem::remove(SavedFile());
        GetCurrentProfile()->id_ = "RECORDS";
    }
    void TearDown() override { std::filesystem::remove(SavedFile()); }

    // The level's last task done.
    void Win() {
        // The win is called directly instead of being reached through tasks, so it works from the
        // fields a test has set just before.
        screen->state_ = GameScreen::Playing;
        screen->WinLevel();
    }

    // The file's name repeats the id that SetUp gives the profile; the two have to change
    // together, or the lookups below read nothing.
    static std::filesystem::path SavedFile() {
        return std::filesystem::path(platform::NativePath(appGetUserDataPath().c_str())) / "RECORDS.ini";
    }
    // The saved file's value of a key, "" when the file or the key is missing.
    static std::string SavedValue(const std::string& key) {
        const std::string text = test::ReadFile(SavedFile());
        // The leading line break ties the key to the start of a line, so that "l5_time" does not
        // match the end of "e0_l5_time". A key on the file's very first line would not be found.
        const size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) return "";
        // The 2 covers the line break and the "=": a two-letter key matched at 10 takes 11 and 12,
        // its "=" is at 13, and the value starts at 14.
        const size_t start = at + key.size() + 2;
        // Without a closing line break find() gives npos; the count is then still larger than what
        // is left, and substr() stops at the end of the text.
        return text.substr(start, text.find('\n', start) - start);
    }
};

// Each case sets the old record, wins, and looks at the record both in memory and in the saved
// file. A time of -1 stands for no time yet; a compl_ of 3 is the expert win, 2 a win in the
// evening.
TEST_F(WinRecord, TheBestTimeAndTheCompletionOnlyImprove) {
    struct Case {
        const char* name;
        int time, compl_;
        float remaining;
        Game::EGameMode mode;
        int expectTime, expectCompl;
    };
    // The evening starts at 30 seconds left: 40 left gives 3 and 10 left gives 2, unless the
    // record already holds 3. An old time of 50 beats the new 70 and stays, while 90 gives way.
    // Relax gets 3 even with nothing left.
    const Case cases[] = {
        {"first win before the evening", -1, 1, 40.0f, Game::EGameMode::NORMAL, 70, 3},
        {"first win in the evening", -1, 1, 10.0f, Game::EGameMode::NORMAL, 70, 2},
        {"a slower win keeps the time", 50, 2, 40.0f, Game::EGameMode::NORMAL, 50, 3},
        {"a faster win takes its time", 90, 2, 10.0f, Game::EGameMode::NORMAL, 70, 2},
        {"expert is never lowered", 90, 3, 10.0f, Game::EGameMode::NORMAL, 70, 3},
        {"relax is always expert", -1, 1, 0.0f, Game::EGameMode::RELAX, 70, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Profile& profile = *GetCurrentProfile();
        profile.mode = c.mode;
        *profile.GetLevelRecord(5) = LevelRecord{.compl_ = c.compl_, .time = c.time};
        // The fraction shows that the seconds are cut, not rounded: 70.9 has to be recorded as 70.
        screen->timeElapsed_ = 70.9f;
        screen->timeRed_ = 30.0f;
        screen->timeRemaining_ = c.remaining;
        Win();
        EXPECT_EQ(profile.GetLevelRecord(5)->time, c.expectTime);
        EXPECT_EQ(profile.GetLevelRecord(5)->compl_, c.expectCompl);
        // The saved key begins with the mode's name, so the relax case looks under a different key
        // from the others.
        const std::string prefix = std::string(GetGameModeName(c.mode)) + "_e0_l5_";
        EXPECT_EQ(SavedValue(prefix + "time"), std::to_string(c.expectTime));
        EXPECT_EQ(SavedValue(prefix + "compl"), std::to_string(c.expectCompl));
    }
}

// The first half wins with 1 secret of 2 over a flag already set, which must survive; the second
// wins with 2 of 2 and must find it set.
TEST_F(WinRecord, TheAllSecretsFlagOnceSetStays) {
    screen->secretsTotal_ = 2;
    screen->secretsFound_ = 1;
    GetCurrentProfile()->GetLevelRecord(5)->allKeys = true;
    Win();
    EXPECT_TRUE(GetCurrentProfile()->GetLevelRecord(5)->allKeys);

    SetUp();
    screen->secretsTotal_ = 2;
    screen->secretsFound_ = 2;
    Win();
    EXPECT_TRUE(GetCurrentProfile()->GetLevelRecord(5)->allKeys);
}

// An expectNext of -1 leaves the next level unchecked, and expectLast is what level 40's record
// should hold after the win.
TEST_F(WinRecord, TheNextLevelOpensButLevelFortyOnlyAfterEveryLevelIsExpert) {
    struct Case {
        const char* name;
        int level;
        bool othersExpert;
        int expectNext, expectLast;
    };
    const Case cases[] = {
        {"level 5 opens level 6", 5, false, 1, 0},
        {"level 39 does not open level 40", 39, false, -1, 0},
        {"the last expert win opens level 40", 39, true, -1, 1},
        {"level 40 opens nothing", 40, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Profile& profile = *GetCurrentProfile();
        // Levels 0 to 39 get the same completion first; the played level is then put back to 1, so
        // that it takes this very win to make the set complete.
        for (int level = 0; level < 40; ++level)
            profile.GetLevelRecord(level)->compl_ = c.othersExpert ? 3 : 1;
        profile.GetLevelRecord(c.level)->compl_ = 1;
        // The next level starts closed at 0, so a 1 found there afterwards comes from the win. For
        // level 39 this closes level 40.
        if (c.level < 40) profile.GetLevelRecord(c.level + 1)->compl_ = 0;
        GameScreen::levelNumber_ = c.level;
        // 50 seconds left against an evening at 10 makes this an expert win, the one still lacking
        // in the third case.
        screen->timeRemaining_ = 50.0f;
        screen->timeRed_ = 10.0f;
        Win();
        if (c.expectNext != -1) {
            EXPECT_EQ(profile.GetLevelRecord(c.level + 1)->compl_, c.expectNext);
        }
        // When level 40 itself is played, its record takes the win's own 3, and the table's
        // expectLast is not used.
        EXPECT_EQ(profile.GetLevelRecord(40)->compl_, c.level == 40 ? 3 : c.expectLast);
    }
}

TEST_F(WinRecord, NothingIsWrittenUnderTheDebugUnlockOrForALevelOfAnotherName) {
    CheatsEnabled = true;
    MapAllLevelsOpen = true;
    Win();
    screen->FinishWin();
    // Both flags are globals that outlive the test, so they are put back before the second half
    // runs without them.
    CheatsEnabled = false;
    MapAllLevelsOpen = false;
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
    EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(5)->compl_, 0);

    SetUp();
    GameScreen::levelNumber_ = -1;
    Win();
    screen->FinishWin();
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));
    ASSERT_GE(screen->GetChildWindowCount(), 3);  // the win banner all the same
}

TEST_F(WinRecord, TheStatisticsCarryElevenValuesAndMoveTheMapLevelOn) {
    Profile& profile = *GetCurrentProfile();
    profile.level = 5;
    profile.GetLevelRecord(2)->compl_ = 2;
    profile.GetLevelRecord(2)->score = 300;
    profile.GetLevelRecord(5)->compl_ = 2;
    profile.GetLevelRecord(5)->score = 999;
    grid->LevelSettings.Resources = {1, 2, 3, 4, 5};
    screen->score_ = 120;
    screen->timeRemaining_ = 42.7f;
    screen->timeRed_ = 30.0f;
    screen->timeElapsed_ = 88.6f;
    screen->secretsFound_ = 1;
    screen->secretsTotal_ = 3;
    screen->ShowStats();
    // 300 is level 2's score; the 999 filed for level 5, the level being played, is not added.
    // Then come the score 120, the time bonus 42.7 - 30 = 12.7 cut to 12, the time 88, the secrets
    // 1 of 3, and the five resources.
    const std::array<int32_t, 11> expected{300, 120, 12, 88, 1, 3, 1, 2, 3, 4, 5};
    EXPECT_EQ(screen->levelResult_, expected);
    EXPECT_EQ(profile.level, 6);
    auto* stats = dynamic_cast<StatsScreen*>(screen->GetChildWindow(screen->GetChildWindowCount() - 1));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetValues(), expected);

    // Three ways to get no time bonus: the relax mode, level 0, and 20 seconds left against an
    // evening at 30, which must give 0 and not -10. The map level stays at 39 in each of them.
    for (auto [mode, levelNumber, remaining] :
         {std::tuple{Game::EGameMode::RELAX, 5, 42.7f}, std::tuple{Game::EGameMode::NORMAL, 0, 42.7f},
          std::tuple{Game::EGameMode::NORMAL, 5, 20.0f}}) {
        SetUp();
        GetCurrentProfile()->mode = mode;
        GetCurrentProfile()->level = 39;
        GameScreen::levelNumber_ = levelNumber;
        screen->timeRemaining_ = remaining;
        screen->timeRed_ = 30.0f;
        screen->ShowStats();
        EXPECT_EQ(screen->levelResult_[2], 0);
        EXPECT_EQ(GetCurrentProfile()->level, 39);
    }
}

}  // namespace
