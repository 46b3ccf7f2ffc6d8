// Comics played headless: the pages found, turns by themselves and by "Next", "Skip", where
// the end leads and which flags it sets, and the turns that could once run twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/level/current_level.h"
#include "src/level/game_screen.h"
#include "src/shell/comix_screen.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "tests/support/window_harness.h"

namespace {

using Game::EGameMode;

// A page of one sprite moving over two key states for the given seconds.
std::string Page(float seconds) {
    // Numbers are written as quoted text, so 0.3f becomes "0.300000".
    return R"({"@type": "AnimationPlayer", "Text": "COMIX_NEXT", "Duration": ")" + std::to_string(seconds) +
           R"(", "Children": [{"@type": "SpriteActor", "Name": "Sun", "SpriteId": "IMG_SH_BAR_ROUND"}],
  "FrameStates": [{"Position": {"X": "0", "Y": "0"}}, {"Position": {"X": "100", "Y": "0"}}]})";
}

class Comix : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        // Stands for a player who has already begun, so the end of a comic leads to the map and
        // not into the first level.
        GetCurrentProfile()->level = 5;
        CurrentLevelIndex = 19;
    }
    void TearDown() override {
        // The screen goes before its files. The rebuild comes last, so that the file system takes
        // note of the removal and no page carries over into the next test.
        harness_.reset();
        for (const std::string& file : written_) std::filesystem::remove(file);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
    // Pages "test_0<i>" of the given lengths in seconds; 0 leaves a number out.
    void WritePages(std::initializer_list<float> seconds) {
        // The number advances for a zero as well: {1, 1, 1, 0, 1} writes pages 1, 2, 3 and 5. Each
        // call starts again at 1, and a zero leaves a file already there untouched.
        int i = 0;
        for (float length : seconds) {
            ++i;
            if (length > 0.0f) Write("res/json/comix/test_0" + std::to_string(i) + ".json", Page(length));
        }
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // any rebuild. A path written twice is listed twice, which is harmless because removing a
        // missing file is no error.
        std::ofstream(path) << text;
        written_.push_back(path);
    }
    // Drops the previous window tree before building the next. The returned reference holds only
    // until another screen replaces the comic.
    ComixScreen& Open(const std::string& name = "test_0") {
        harness_.reset();
        comic_ = new ComixScreen(name);
        harness_ = std::make_unique<test::WindowHarness>(comic_);
        return *comic_;
    }
    void Click(const char* button) { harness_->ClickButton(*comic_, button); }
    // Steps until the comic is gone; then the screen that replaced it.
    UIWnd* Leave(int cap = 600) {
        // Compares addresses without dereferencing comic_, which may already be deleted. If the
        // cap is reached the comic itself is returned, so the caller's cast fails instead of the
        // test hanging.
        for (int i = 0; i < cap && test::WindowHarness::Current() == comic_; ++i) harness_->Step();
        return test::WindowHarness::Current();
    }
    bool EpisodeFlag() const {
        // The flags lie in groups of four per mode, and this is the second of the NORMAL group.
        return GetCurrentProfile()->ComixShowed[static_cast<int>(EGameMode::NORMAL) * 4 + 1];
    }

    ComixScreen* comic_ = nullptr;
    std::unique_ptr<test::WindowHarness> harness_;
    std::vector<std::string> written_;
};

TEST_F(Comix, ThePagesEndAtTheFirstMissingNumber) {
    WritePages({1, 1, 1, 0, 1});
    EXPECT_EQ(Open().GetPageCount(), 3);
}

TEST_F(Comix, APageOfAnotherKindEndsTheList) {
    WritePages({1});
    Write("res/json/comix/test_02.json", R"({"@type": "SpriteActor", "SpriteId": "IMG_SH_BAR_ROUND"})");
    // Adds page 3 and leaves the odd page 2 in place, so the list has to stop although a good page
    // follows. It also does the rebuild that Write leaves out.
    WritePages({1, 0, 1});
    EXPECT_EQ(Open().GetPageCount(), 1);
}

TEST_F(Comix, AComicWithoutPagesLeadsToTheMap) {
    Open("nothing_0");
    EXPECT_NE(dynamic_cast<MapScreen*>(Leave(5)), nullptr);
}

TEST_F(Comix, PagesThatRunOutLeaveWithoutTheEpisodeFlag) {
    WritePages({0.2f, 0.2f});
    ComixScreen& comic = Open();
    // Long enough for the first page's 0.2 s to pass, but not for both pages.
    harness_->Step(20);
    EXPECT_EQ(comic.GetPage(), 1);
    EXPECT_NE(dynamic_cast<MapScreen*>(Leave()), nullptr);
    EXPECT_FALSE(EpisodeFlag());
}

TEST_F(Comix, NextTurnsThroughBlackAndOnTheLastPageLeavesAtOnceWithTheFlag) {
    WritePages({5, 5});
    ComixScreen& comic = Open();
    Click("Next");
    harness_->Step(20);  // the fade to black takes 0.5 s
    // The old page stays until the fade is over, which happens between step 20 and step 40.
    EXPECT_EQ(comic.GetPage(), 0);
    harness_->Step(20);
    EXPECT_EQ(comic.GetPage(), 1);
    Click("Next");
    // Three steps are far fewer than a fade needs, so a fade on the last page would fail here.
    EXPECT_NE(dynamic_cast<MapScreen*>(Leave(3)), nullptr);
    EXPECT_TRUE(EpisodeFlag());
}

TEST_F(Comix, SkipSetsTheFlagOnlyOnTheLastPage) {
    for (int clicksOfNext : {0, 1}) {
        // Resets the profile, so a flag set in one pass cannot show up in the next.
        SetUp();
        WritePages({5, 5});
        Open();
        for (int i = 0; i < clicksOfNext; ++i) {
            Click("Next");
            harness_->Step(40);
        }
        Click("Skip");
        EXPECT_NE(dynamic_cast<MapScreen*>(Leave(3)), nullptr);
        // With two pages, a single Next reaches the last one, so only the second pass may set the
        // flag.
        EXPECT_EQ(EpisodeFlag(), clicksOfNext == 1);
    }
}

TEST_F(Comix, APageEndingDuringTheTurnOfNextTurnsOnce) {
    WritePages({0.3f, 5, 5});
    ComixScreen& comic = Open();
    // The click comes before the page's 0.3 s are up, and the page then runs out inside the 0.5 s
    // fade. That gives two reasons to turn at once; if both counted, the comic would be on page 2.
    harness_->Step(10);
    Click("Next");
    harness_->Step(40);
    EXPECT_EQ(comic.GetPage(), 1);
}

TEST_F(Comix, TheOpeningComicOfANewPlayerLeadsIntoTheFirstLevelInEveryMode) {
    struct Case {
        int level;
        bool intoTheLevel;
    };
    // Levels 0 and -1 both stand for a new player, level 3 for one who has moved on.
    for (const Case& c : {Case{0, true}, Case{-1, true}, Case{3, false}}) {
        SetUp();
        Profile& profile = *GetCurrentProfile();
        profile.mode = EGameMode::EASY;
        profile.level = c.level;
        WritePages({5});
        Open();
        Click("Skip");
        harness_->Step(10);
        // During the final fade: no second end.
        if (c.intoTheLevel) Click("Skip");
        UIWnd* next = Leave();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(profile.firstComixSeen[static_cast<int>(EGameMode::EASY)], c.intoTheLevel);
        EXPECT_EQ(dynamic_cast<LevelLoadingScreen*>(next) != nullptr, c.intoTheLevel);
        EXPECT_EQ(dynamic_cast<MapScreen*>(next) != nullptr, !c.intoTheLevel);
        if (c.intoTheLevel) {
            // Loading takes several steps; the cap ends the loop if the game screen never comes.
            for (int i = 0; i < 400 && dynamic_cast<GameScreen*>(test::WindowHarness::Current()) == nullptr;
                 ++i)
                harness_->Step();
            EXPECT_EQ(CurrentLevelName, "level1_01.json");
        }
    }
}

}  // namespace
