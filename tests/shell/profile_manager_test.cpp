// The profile list in profgame.ini and the current profile it owns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/config/user_files.h"
#include "src/shell/tutorial_progress.h"
#include "tests/log/log_support.h"
#include "tests/shell/profile_fixture.h"

namespace {

using test::ProfileTest;
using ProfileList = ProfileTest;

// Runs the static ProfileManager through adding, selecting, renaming, deleting and loading, and
// compares its names, its current index and the current profile with what lies on disk. The list
// is kept in profgame.ini and each player's values in a file of their own, so many checks look at
// both. State is shared by the whole program: a test that wants a fresh start calls
// ShutdownProfiles and sets the index to -1 before Load. The fixture's Clear does the same around
// each test, and loops over cases call it themselves.
std::string ProfGameText() {
    return test::ReadFile(test::UserDataFolder() / "profgame.ini");
}

// The list ANNA, BOB, CARL, saved with the given one current, each file with its own volume.
void ThreeProfiles(int current) {
    // Adding comes first because Select takes an index into the list. The Save at the end then
    // writes the list with its current index.
    for (const char* name : {"ANNA", "BOB", "CARL"}) ProfileManager::Add(name);
    ProfileManager::Select(current);
    ProfileManager::Save();
}

TEST_F(ProfileList, AddingSavesTheCurrentProfileAndKeepsItCurrent) {
    ProfileManager::Add("ANNA");
    ProfileManager::Select(0);
    GetCurrentProfile()->lang = 2;
    // Add returns the index of the new entry. It also writes the current profile: no Save is
    // called here, yet lang=2 is expected in ANNA.ini below.
    EXPECT_EQ(ProfileManager::Add("BOB"), 1);
    EXPECT_EQ(ProfileManager::currentIndex, 0);
    EXPECT_EQ(GetCurrentProfile()->id_, "ANNA");
    EXPECT_EQ(GetCurrentProfile()->lang, 2);
    EXPECT_NE(test::ReadFile(test::ProfileFile("ANNA")).find("\nlang=2\n"), std::string::npos);
    // A search with rfind from position 0 can match only at the very start, so the file has to
    // begin with these two lines.
    EXPECT_EQ(test::ReadFile(test::ProfileFile("BOB")).rfind("name=BOB\nmusic=0.333333\n", 0), 0u);
    // The name becomes part of a file name, so one with a separator is refused with -1 and the
    // list keeps its two entries.
    EXPECT_EQ(ProfileManager::Add("a/b"), -1);
    EXPECT_EQ(ProfileManager::names.size(), 2u);
}

TEST_F(ProfileList, TheSavedListIsWrittenKeyByKey) {
    ThreeProfiles(2);
    const std::string text = ProfGameText();
    // Lines in profgame.ini end with CR LF, unlike those of the profile files. Searching with the
    // line end keeps count=3 from matching count=30.
    for (const char* line :
         {"[Profiles]", "count=3", "profile_0=ANNA", "profile_1=BOB", "profile_2=CARL", "current=2"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << " in\n" << text;
}

TEST_F(ProfileList, DeletingRemovesTheProfileAndItsFileAndSelectsItsSuccessor) {
    struct Case {
        const char* name;
        int profiles, deleted;
        int expectCurrent;
        const char* expectId;
    };
    // Deleting 0 of ANNA, BOB, CARL moves BOB up to 0, so the index stays. Deleting 2 leaves no
    // successor, so it steps back to 1. An empty list gives -1, and GetCurrentProfile still
    // returns an object, with an empty id_.
    const Case cases[] = {
        {"the only profile", 1, 0, -1, ""},
        {"the first of three", 3, 0, 0, "BOB"},
        {"the last of three", 3, 2, 1, "BOB"},
    };
    const char* const names[] = {"ANNA", "BOB", "CARL"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        for (int i = 0; i < c.profiles; ++i) ProfileManager::Add(names[i]);
        // Makes the profile to be deleted the current one, the case in which a save after the
        // deletion could bring its file back.
        ProfileManager::Select(c.deleted);
        ProfileManager::Save();
        // A file without a "name" line must still go by its identifier.
        WriteProfileFile(names[c.deleted], "lang=1\n");
        ProfileManager::Delete(c.deleted);
        ProfileManager::Save();
        EXPECT_FALSE(std::filesystem::exists(test::ProfileFile(names[c.deleted])));
        EXPECT_FALSE(std::filesystem::exists(test::ProfileFile("")));
        EXPECT_EQ(ProfileManager::currentIndex, c.expectCurrent);
        EXPECT_EQ(GetCurrentProfile()->id_, c.expectId);
        const std::string text = ProfGameText();
        EXPECT_NE(text.find("count=" + std::to_string(c.profiles - 1) + "\r\n"), std::string::npos);
        // The key past the new end has to go as well: with one of three deleted, profile_2 must
        // not stay beside count=2.
        EXPECT_EQ(text.find(ProfileManager::MakeKey(c.profiles - 1) + "="), std::string::npos);
    }
}

TEST_F(ProfileList, RenamingSavesUnderTheNewNameAndKeepsTheOldFile) {
    ThreeProfiles(1);
    GetCurrentProfile()->lang = 1;
    // Acts on the current profile and writes both its new file and the list, as no Save follows
    // before the checks.
    ProfileManager::Rename("BERT");
    EXPECT_EQ(ProfileManager::GetName(1), "BERT");
    EXPECT_TRUE(std::filesystem::exists(test::ProfileFile("BOB")));
    const std::string renamed = test::ReadFile(test::ProfileFile("BERT"));
    EXPECT_EQ(renamed.rfind("name=BERT\n", 0), 0u);
    EXPECT_NE(renamed.find("\nlang=1\n"), std::string::npos);
    EXPECT_NE(ProfGameText().find("profile_1=BERT\r\n"), std::string::npos);
    // The file of this name would be profgame.ini, which holds the list itself, so the rename is
    // refused and BERT stays.
    ProfileManager::Rename("profgame");
    EXPECT_EQ(ProfileManager::GetName(1), "BERT");
}

TEST_F(ProfileList, ReselectingKeepsChangesAndSwitchingSavesTheOutgoingProfile) {
    ThreeProfiles(0);
    GetCurrentProfile()->level = 7;
    // Selecting the current index again must not read the file, which does not hold level 7 yet.
    ProfileManager::Select(0);
    EXPECT_EQ(GetCurrentProfile()->level, 7);
    ProfileManager::Select(2);
    EXPECT_EQ(GetCurrentProfile()->id_, "CARL");
    ProfileManager::Select(0);
    EXPECT_EQ(GetCurrentProfile()->level, 7);  // read back from the file the switch wrote
}

TEST_F(ProfileList, LoadingSelectsTheStoredProfileWithItsVolumes) {
    ThreeProfiles(2);
    // Written after the list was saved, so these volumes can come only from the file. Both are
    // exact in binary and differ from the 1.0 that Clear sets.
    WriteProfileFile("CARL", "name=CARL\nmusic=0.125\nsound=0.25\n");
    ShutdownProfiles();
    ProfileManager::currentIndex = -1;
    ProfileManager::Load();
    EXPECT_EQ(ProfileManager::names, (std::vector<std::string>{"ANNA", "BOB", "CARL"}));
    EXPECT_EQ(ProfileManager::currentIndex, 2);
    EXPECT_EQ(GetCurrentProfile()->id_, "CARL");
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryMusic), 0.125f);
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryEffects), 0.25f);
}

TEST_F(ProfileList, AStartLogsAListedPlayerWithoutAFileAndEveryPlayersFileTheListLacksOnce) {
    ThreeProfiles(1);
    std::filesystem::remove(test::ProfileFile("BOB"));
    WriteProfileFile("DORA", "name=DORA\nlevel=7\n");
    // A file of an older version's name, kept copies and progress files of listed and unlisted
    // players; the engine's own files belong to none.
    WriteProfileFile("=BOB", "name=BOB\n");
    for (const char* kept : {"ERIK.ini.unread", "ANNA.ini.unread2", "profgame.ini.unread"})
        std::ofstream(test::UserDataFolder() / kept, std::ios::binary) << "level=x\n";
    // ANNA is listed and ERIK is not, so the same pair of files must be passed over for one and
    // reported for the other.
    for (const char* player : {"ANNA", "ERIK"}) {
        userFileWrite("0_1", 3, TutorialProgressFile(player).c_str());
        userFileWrite("0_x", 3, (TutorialProgressFile(player) + ".unread").c_str());
    }
    testing::internal::CaptureStderr();
    ShutdownProfiles();
    ProfileManager::currentIndex = -1;
    ProfileManager::Load();
    // The capture ends with the load, so the counts below cover only its messages. The selections
    // and the save that follow go through the whole list, to show that the files of unlisted
    // players are left as they were.
    const std::string log = testing::internal::GetCapturedStderr();
    for (ProfileManager::Select(0); ProfileManager::currentIndex < 2;)
        ProfileManager::Select(ProfileManager::currentIndex + 1);
    ProfileManager::Save();
    EXPECT_EQ(test::Occurrences(log, "the listed profile \"BOB\" has no file BOB.ini"), 1) << log;
    for (const char* file :
         {"DORA.ini", "=BOB.ini", "ERIK.ini.unread", "tutorials/ERIK.tss", "tutorials/ERIK.tss.unread"})
        EXPECT_EQ(test::Occurrences(log, std::string("ProfileManager: ") + file +
                                             " is a profile file the list does not name; it is kept"),
                  1)
            << file << "\n"
            << log;
    // Searched without the folder in front, so that ANNA.tss would also match a message about
    // tutorials/ANNA.tss.
    for (const char* owned : {"ANNA.ini", "ANNA.ini.unread2", "ANNA.tss", "ANNA.tss.unread", "profgame.ini",
                              "profgame.ini.unread", "profile.ini"})
        EXPECT_EQ(log.find(std::string(owned) + " is a profile file"), std::string::npos) << owned;
    EXPECT_EQ(test::ReadFile(test::ProfileFile("DORA")), "name=DORA\nlevel=7\n");
    EXPECT_EQ(test::ReadFile(test::ProfileFile("=BOB")), "name=BOB\n");
    std::error_code error;
    // Clear looks only at the top level of the user data folder, so the progress files would
    // otherwise stay for later tests.
    std::filesystem::remove_all(test::UserDataFolder() / "tutorials", error);
}

TEST_F(ProfileList, ABadListLoadsWhatItCanAtOnce) {
    struct Case {
        const char* name;
        // These go straight into the settings, since Add refuses a name such as a/b and could not
        // produce such a list.
        std::vector<std::string> stored;
        int count, current;
        std::vector<std::string> expectNames;
        int expectCurrent;
    };
    const std::string longName(200, 'N');
    // The stored index has to follow its entry into the shortened list: with ANNA, an empty name
    // and CARL, current 2 becomes 1, still CARL. An index beyond the list, or one whose entry is
    // dropped, ends at 0 in these cases, and a list without names gives -1. Case does not tell
    // names apart, so PROFGAME is refused and anna repeats ANNA.
    const Case cases[] = {
        {"current beyond the list", {"ANNA", "BOB"}, 2, 7, {"ANNA", "BOB"}, 0},
        {"no names", {}, 0, 3, {}, -1},
        {"an empty name", {"ANNA", "", "CARL"}, 3, 2, {"ANNA", "CARL"}, 1},
        {"a 200-byte name", {longName, "BOB"}, 2, 1, {"BOB"}, 0},
        {"a parent folder", {"../x", "BOB"}, 2, 0, {"BOB"}, 0},
        {"a separator", {"ANNA", "a/b"}, 2, 1, {"ANNA"}, 0},
        {"the engine's settings file", {"PROFGAME", "ANNA"}, 2, 1, {"ANNA"}, 0},
        {"a line feed", {"AN\nNA", "BOB"}, 2, 1, {"BOB"}, 0},
        {"a huge count", {"ANNA", "BOB"}, 2147483647, 1, {"ANNA", "BOB"}, 1},
        // One file for both: the current one is the entry that stays.
        {"a repeated name", {"ANNA", "BOB", "anna"}, 3, 2, {"ANNA", "BOB"}, 0},
        {"ill-formed UTF-8", {"AB\xC3", "BOB"}, 2, 0, {"BOB"}, 0},
        {"an edge blank", {"ANNA ", "BOB"}, 2, 0, {"BOB"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the name keys of the case before. With the huge count, a third name left over
        // from a longer list would be read as well.
        Clear();
        for (size_t i = 0; i < c.stored.size(); ++i)
            cfgSetUserString("Profiles", ProfileManager::MakeKey(static_cast<int>(i)).c_str(),
                             c.stored[i].c_str(), false);
        cfgSetUserInt("Profiles", "count", c.count, false);
        cfgSetUserInt("Profiles", "current", c.current, true);
        testing::internal::CaptureStderr();
        ProfileManager::Load();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ProfileManager::names, c.expectNames);
        // A message is required only where an entry was dropped; a count or an index out of range
        // costs no name.
        if (c.expectNames.size() < c.stored.size()) {
            EXPECT_NE(log.find("it is left out"), std::string::npos) << log;
        }
        EXPECT_EQ(ProfileManager::currentIndex, c.expectCurrent);
        // An index of -1 must not reach the vector of expected names.
        if (c.expectCurrent >= 0) {
            EXPECT_EQ(GetCurrentProfile()->id_, c.expectNames[c.expectCurrent]);
        }
    }
    // The entry ../x would put its file one folder up, where Clear does not look.
    EXPECT_FALSE(std::filesystem::exists(test::UserDataFolder().parent_path() / "x.ini"));
}

}  // namespace
