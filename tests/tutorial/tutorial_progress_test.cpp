// The progress file: completed steps written as level_id entries, levels ascending; read back
// at the next load, moving exactly those steps; broken texts load what they can and are kept
// beside the file before a save writes over them; the file is named by the profile's
// identifier only, and a profile without one keeps none.
#include "src/shell/tutorial_progress.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/tutorial/tutorial_fixture.h"

namespace {

using ProgressFile = test::TutorialTest;

const std::string kLevels = "<level index=\"3\">" + test::TutorialTest::Step(7) +
                            test::TutorialTest::Step(8) + "</level><level index=\"0\">" +
                            test::TutorialTest::Step(1) + test::TutorialTest::Step(2) + "</level>";

void WriteProgress(const std::string& text) {
    std::filesystem::create_directories(test::TutorialTest::ProgressPath().parent_path());
    std::ofstream(test::TutorialTest::ProgressPath(), std::ios::binary) << text;
}

TEST_F(ProgressFile, CompletedStepsAreWrittenByLevelAndReadBackAtTheNextLoad) {
    completeOnShow = true;
    ASSERT_TRUE(Load(kLevels));
    manager().currentLevel_ = 3;
    Event("go", "7");
    manager().currentLevel_ = 0;
    Event("go", "1");
    Event("go", "2");
    EXPECT_EQ(Progress(), "0_1,0_2,3_7");

    ASSERT_TRUE(Load(kLevels));
    shown.clear();
    for (int level : {0, 3})
        for (int id : {1, 2, 7, 8}) {
            manager().currentLevel_ = level;
            Event("go", std::to_string(id));
        }
    EXPECT_EQ(shown, std::vector<int>{8}) << "only step 8 of level 3 remained";
    EXPECT_EQ(manager().GetArrowUids(0, {1, 2}).size(), 2u);
}

TEST_F(ProgressFile, BrokenTextsLoadWhatTheyCanAndAreKeptBesideBeforeTheSaveWritesOverThem) {
    struct Case {
        std::string text;
        std::vector<int> remaining;  // of level 0, shown by their events
        // Holds what the save would not write again: a part that names no step, or names one
        // otherwise than as "level_id".
        bool kept;
    };
    const Case cases[] = {
        {"0_1,", {2}, false},
        {"", {2, 1}, false},
        {"0_1,0_1", {2}, false},
        {"0_", {2, 1}, true},
        {"_1", {2, 1}, true},
        {"a_b,0_2", {1}, true},
        {std::string("0_1\0,0_2", 8), {2}, true},
        {",,0_2_9,", {1}, true},
        {" 0_ 1", {2}, true},
        {"0_1,0_1,5_1", {2}, true},
        {"0_99999999999", {2, 1}, true},
    };
    const std::filesystem::path kept = ProgressPath().string() + ".unread";
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        RemoveKeptCopies();
        WriteProgress(c.text);
        ASSERT_TRUE(Load(kLevels));
        shown.clear();
        for (const char* id : {"2", "1"}) {
            Event("go", id);
            if (!shown.empty()) manager().CompleteStep(0, shown.back());
        }
        EXPECT_EQ(shown, c.remaining);
        EXPECT_EQ(std::filesystem::exists(kept), c.kept);
        // The save writes over the file once its copy is kept.
        if (c.kept) {
            EXPECT_EQ(test::ReadFile(kept), c.text);
            EXPECT_NE(Progress(), c.text);
        }
    }
    // Read only in part, and too long to keep beside: never written over.
    const std::string longText = "0_1," + std::string(1 << 20, ',');
    RemoveKeptCopies();
    WriteProgress(longText);
    ASSERT_TRUE(Load(kLevels));
    Event("go", "2");
    manager().CompleteStep(0, 2);
    EXPECT_EQ(Progress(), longText);
    EXPECT_FALSE(std::filesystem::exists(kept));

    const TutorialProgressText progress = ParseTutorialProgress("0_1,0_2_9,,3_7, 3_8,x");
    EXPECT_EQ(progress.entries,
              (std::vector<TutorialProgressEntry>{{0, 1, true}, {0, 2, false}, {3, 7, true}, {3, 8, false}}));
    EXPECT_EQ(progress.parts, 5u);
}

TEST_F(ProgressFile, TheFileIsNamedByTheIdentifierAndANamelessProfileKeepsNone) {
    Profile profile;
    EXPECT_EQ(TutorialProgressFile(profile.id_), "");
    profile.id_ = "PLAYER1";
    EXPECT_EQ(TutorialProgressFile(profile.id_), "tutorials/PLAYER1.tss");

    // A display name never reaches the path; an identifier that would leave the folder is
    // refused by the user files.
    const std::filesystem::path data = UserData();
    for (const char* id : {"", "../x"}) {
        GetCurrentProfile()->id_ = id;
        completeOnShow = true;
        ASSERT_TRUE(Load(kLevels));
        Event("go", "1");
        EXPECT_FALSE(std::filesystem::exists(data / "x.tss")) << id;
        EXPECT_FALSE(std::filesystem::exists(data / "tutorials" / ".tss")) << id;
    }
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
}

}  // namespace
