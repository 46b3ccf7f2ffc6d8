// The profile selection box driven as a player drives it, over user folders of 0, 1, 3 and 12
// profiles, each with its tutorial progress: slots, New (or FULL), Edit, Delete and Ok with the
// files each leaves behind, the refused names, and the ways out that need a profile.
#include "src/shell/select_profile_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/config/settings.h"
#include "engine/core/config/user_files.h"
#include "engine/core/ini/ini.h"
#include "engine/core/str/unicode.h"
#include "engine/media/sound/sound.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/engine/window_with_edit.h"
#include "src/grid/grid_object.h"
#include "src/shell/new_profile_screen.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "src/shell/tutorial_manager.h"
#include "src/shell/tutorial_progress.h"
#include "src/shell/wrong_name_screen.h"
#include "tests/log/log_support.h"
#include "tests/shell_boxes/box_screen.h"

namespace {

namespace fs = std::filesystem;

// One name for each of the box's twelve slots, in slot order. MakeProfiles indexes this list
// directly, so a count above 12 would read past its end.
const std::vector<std::string> kNames = {"ANNA", "BOB",  "CARL", "DORA", "EMIL", "FANNY",
                                         "GUS",  "HANS", "IDA",  "JAN",  "KAI",  "LENA"};
// The message EnterName forwards once per typed UTF-16 unit.
constexpr uint32_t kChar = 258;

// Builds the path without TutorialProgressFile, so a change of folder or extension there makes the
// checks fail instead of moving along with them. "CARL" gives tutorials/CARL.tss in the user
// folder.
fs::path ProgressFile(const std::string& id) {
    return test::UserDataFolder() / "tutorials" / (id + ".tss");
}

class SelectProfile : public test::ShellBoxTest {
protected:
    void TearDown() override {
        // With an error_code, remove_all reports a failure instead of throwing, so a test that
        // never made the folder still tears down.
        std::error_code error;
        fs::remove_all(test::UserDataFolder() / "tutorials", error);
        test::ShellBoxTest::TearDown();
    }
    // The first count sample players, each with a profile file and a progress file; the first
    // is current.
    static void MakeProfiles(int count) {
        for (int i = 0; i < count; ++i) {
            ProfileManager::Add(kNames[i]);
            // The content differs per player, 0_0 for ANNA up to 0_11 for LENA, so a check after a
            // rename can tell whose progress has moved.
            const std::string progress = "0_" + std::to_string(i);
            // Written after Add: progress already lying under a new player's name is expected to
            // be removed when the box adds that player, as the stray progress case below shows.
            userFileWrite(progress.data(), progress.size(), TutorialProgressFile(kNames[i]).c_str());
        }
        if (count > 0) ProfileManager::Select(0);
    }
    SelectProfileScreen* OpenBox() {
        // The callback counts into the fixture, so a test can tell that Ok called the completion
        // once and not merely that the box closed.
        return Open(new SelectProfileScreen([this] { ++completions; }));
    }
    // Per slot: "-" hidden, the name in the plain look, or "*" and the name when selected.
    static std::vector<std::string> Slots(SelectProfileScreen* box) {
        std::vector<std::string> slots;
        for (int i = 0; i < 12; ++i) {
            Engine::Button* plain = box->GetButton(std::to_string(i));
            Engine::Button* selected = box->GetButton("s_" + std::to_string(i));
            // Each slot is a pair of buttons, i and s_i, of which a used slot shows exactly one.
            // Equal visibility means an empty slot or, as "both", a broken pair, which no expected
            // list contains.
            if (plain->IsVisible() == selected->IsVisible())
                slots.push_back(plain->IsVisible() ? "both" : "-");
            else
                slots.push_back(selected->IsVisible() ? "*" + selected->GetText() : plain->GetText());
        }
        while (!slots.empty() && slots.back() == "-") slots.pop_back();
        // Only the hidden slots at the end are gone by now: three profiles give three entries,
        // while a gap between names stays as "-" and fails the comparison.
        return slots;
    }
    // The box's newest child window.
    Engine::Window* TopBox(Engine::Window* box) const {
        // A null result means that no child window is open, and some tests expect just that. The
        // callers that need a window check for it first.
        return box->GetChildWindowCount() > 0 ? box->GetChildWindow(box->GetChildWindowCount() - 1) : nullptr;
    }
    // Types the name into the newest name box and confirms it.
    void EnterName(SelectProfileScreen* box, const std::string& name) {
        auto* names = dynamic_cast<Engine::WindowWithEdit*>(TopBox(box));
        // A fatal assertion in a helper leaves only the helper, so the calling test runs on after
        // this failure and its own later checks may fail too.
        ASSERT_NE(names, nullptr) << "no name box is open";
        MoveTo(512.0f, 384.0f);
        // Converted to UTF-16 first, so an accented letter of two UTF-8 bytes arrives as one
        // character message and not as two.
        for (char16_t unit : unicodeUtf8ToUtf16String(name)) uiForwardMessage(kChar, unit, 0);
        Step();
        // Edit opens its box with the current name filled in, so this also shows that typing
        // replaced that name. Blanks must still be there at this point: " BOB" loses its blank
        // only once the name is confirmed.
        ASSERT_EQ(names->GetEdit()->GetText(), name);
        Click(names, "Ok");
    }
    // Answers Yes in the newest question box.
    void ConfirmYes(SelectProfileScreen* box) {
        Engine::Window* question = TopBox(box);
        ASSERT_NE(question, nullptr);
        Click(question, "Yes");
    }
    void Dismiss(Engine::Window* wrongName) { Click(wrongName, "Ok"); }
    static bool IsWrongName(Engine::Window* window) {
        // A null window gives false, so ASSERT_TRUE(IsWrongName(TopBox(box))) also fails cleanly
        // when no box is open.
        return dynamic_cast<WrongNameScreen*>(window) != nullptr;
    }
    // The words a box shows in rich text.
    static std::string ShownText(Engine::Window* box) {
        std::string shown;
        box->GetRoot()->ForEachChild(
            [&shown](Engine::Actor* actor) {
                // The parts are joined with nothing between them, so a message laid out as several
                // text parts can still be found with one search. Actors of other types fail the
                // cast and add nothing.
                if (auto* rich = dynamic_cast<Engine::RichText*>(actor))
                    for (Engine::TextActor* part : rich->GetTextParts()) shown += part->GetText();
                return true;
            },
            true);
        return shown;
    }

    // The list and the current profile as the next start reads them from the files.
    static void ReadAsAtTheNextStart() {
        // The order matters: the profiles in memory go first, then the current index and the
        // loaded ini files, so that Load has to take everything from disk. Profile pointers
        // fetched before this call must be fetched again.
        ShutdownProfiles();
        ProfileManager::currentIndex = -1;
        iniUnloadAll();
        ProfileManager::Load();
    }

    int completions = 0;
};

TEST_F(SelectProfile, TwelveProfilesShowFullInPlaceOfNewUntilOneIsDeletedAndAgainWhenTheTwelfthIsAdded) {
    MakeProfiles(12);
    SelectProfileScreen* box = OpenBox();
    EXPECT_FALSE(box->GetButton("New")->IsVisible());
    EXPECT_TRUE(box->FindObject("FULL")->IsVisible());
    EXPECT_EQ(Slots(box).size(), 12u);
    Click(box, "Delete");
    ConfirmYes(box);
    EXPECT_TRUE(box->GetButton("New")->IsVisible());
    EXPECT_FALSE(box->FindObject("FULL")->IsVisible());
    Click(box, "New");
    // Deleting ANNA left eleven names, so MAX becomes the twelfth: it fills the last slot, is
    // selected at once, and New gives way to FULL again.
    EnterName(box, "MAX");
    EXPECT_FALSE(box->GetButton("New")->IsVisible());
    EXPECT_TRUE(box->FindObject("FULL")->IsVisible());
    EXPECT_EQ(Slots(box).back(), "*MAX");
}

TEST_F(SelectProfile, AClickOnAnotherSlotMakesItCurrentWithItsVolumesAndSavesTheOutgoingProfile) {
    MakeProfiles(3);
    // BOB's settings are saved before ANNA becomes current again, so the click further down has to
    // bring them back from BOB's profile.
    ProfileManager::Select(1);
    GetCurrentProfile()->music = 0.25f;
    GetCurrentProfile()->isMusic = false;
    ProfileManager::Save();
    ProfileManager::Select(0);
    GetCurrentProfile()->sound = 0.5f;  // not saved yet
    SelectProfileScreen* box = OpenBox();
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"*ANNA", "BOB", "CARL"}));
    Click(box, "1");
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"ANNA", "*BOB", "CARL"}));
    EXPECT_EQ(ProfileManager::currentIndex, 1);
    // BOB's music level is 0.25 but his music is switched off, so the category volume has to be 0
    // and not 0.25.
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSndCategoryMusic), 0.0f);
    // ANNA's 0.5 was set only in memory, so finding it in her file shows that the click saved the
    // outgoing profile. The newlines on both sides make the search match a whole line.
    EXPECT_NE(test::ReadFile(test::ProfileFile("ANNA")).find("\nsound=0.500000\n"), std::string::npos);
}

TEST_F(SelectProfile, TheCurrentSlotTakesNoClick) {
    MakeProfiles(3);
    SelectProfileScreen* box = OpenBox();
    Engine::Button* selected = box->GetButton("s_0");
    // The pointer is driven by hand to a point 20 right of and 10 below the position of the
    // selected look, the button a player would see in this slot.
    const Deku2D::Vector2 at = selected->GetRenderState().Position;
    MoveTo(at.x + 20.0f, at.y + 10.0f);
    Press(at.x + 20.0f, at.y + 10.0f);
    Release(at.x + 20.0f, at.y + 10.0f);
    Step();
    EXPECT_EQ(ProfileManager::currentIndex, 0);
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"*ANNA", "BOB", "CARL"}));
}

TEST_F(SelectProfile, ARenameToItsOwnOrAnotherProfilesNameInAnyCaseOrAnEngineFileIsRefused) {
    MakeProfiles(3);
    ProfileManager::Add("Dora");
    SelectProfileScreen* box = OpenBox();
    // In turn: the profile's own name, another profile's name, "Dora" in other case, and the name
    // of the list file profgame.ini in other case. The list must stay the same after each.
    for (const char* name : {"ANNA", "BOB", "DORA", "PROFGAME"}) {
        SCOPED_TRACE(name);
        Click(box, "Edit");
        EnterName(box, name);
        ASSERT_TRUE(IsWrongName(TopBox(box)));
        Dismiss(TopBox(box));
        EXPECT_EQ(ProfileManager::names, (std::vector<std::string>{"ANNA", "BOB", "CARL", "Dora"}));
    }
    // Refused on a folder where no such file has been written yet.
    EXPECT_FALSE(fs::exists(test::UserDataFolder() / "PROFGAME.ini"));
    // New has to refuse the engine's file name just as Edit does, so the count stays at four.
    Click(box, "New");
    EnterName(box, "PROFGAME");
    EXPECT_TRUE(IsWrongName(TopBox(box)));
    EXPECT_EQ(ProfileManager::names.size(), 4u);
}

TEST_F(SelectProfile, ARenameKeepsRecordsAndSettingsRemovesTheOldFileAndMovesTheProgress) {
    MakeProfiles(3);
    // Score and music are changed in memory only. Finding them in ZOE.ini shows that the rename
    // writes the live profile and does not just move the old file.
    GetCurrentProfile()->GetLevelRecord(0)->score = 1234;
    GetCurrentProfile()->music = 0.5f;
    SelectProfileScreen* box = OpenBox();
    Click(box, "Edit");
    EnterName(box, "ZOE");
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"*ZOE", "BOB", "CARL"}));
    EXPECT_FALSE(fs::exists(test::ProfileFile("ANNA")));
    const std::string file = test::ReadFile(test::ProfileFile("ZOE"));
    EXPECT_NE(file.find("name=ZOE\n"), std::string::npos);
    EXPECT_NE(file.find("\nmusic=0.500000\n"), std::string::npos);
    EXPECT_NE(file.find("\nnormal_e0_l0_score=1234\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(ProgressFile("ANNA")));
    // "0_0" is the content MakeProfiles gave ANNA, so the progress was moved and not started anew.
    EXPECT_EQ(test::ReadFile(ProgressFile("ZOE")), "0_0");
}

TEST_F(SelectProfile, ARenameToItsOwnNameWhileItsFileIsMissingChangesAndDeletesNothing) {
    MakeProfiles(3);
    ProfileManager::Save();
    // The list still names ANNA after the reload, but she has no file. That is what sets this case
    // apart from the test above, where her own name is refused while her file exists.
    fs::remove(test::ProfileFile("ANNA"));
    ReadAsAtTheNextStart();
    SelectProfileScreen* box = OpenBox();
    Click(box, "Edit");
    EnterName(box, "ANNA");
    // Neither a name box nor a wrong-name box is left: the unchanged name is accepted, yet the
    // checks below show that nothing is written for it and the progress stays.
    EXPECT_EQ(TopBox(box), nullptr);
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"*ANNA", "BOB", "CARL"}));
    EXPECT_EQ(test::ReadFile(ProgressFile("ANNA")), "0_0");
    EXPECT_FALSE(fs::exists(test::ProfileFile("ANNA")));
}

TEST_F(SelectProfile, ANameWhoseFileCannotBeWrittenIsNotTakenNorListedAndTheBoxSaysSo) {
    struct Case {
        const char* button;
        const char* shown;
        const char* logged;
    };
    const Case cases[] = {
        {"Edit", "This name could not be saved",
         "\"ZOE\" could not be saved; the profile keeps the name \"ANNA\""},
        {"New", "The new player could not be saved",
         "the file of \"ZOE\" could not be written; it is not added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both passes need the same two profiles and a free name, so each one starts from a
        // cleared state.
        Clear();
        MakeProfiles(2);
        // Hard mode and a score of 1234 are values a fresh profile would not have, so the checks
        // at the end notice if ANNA's file was replaced by defaults.
        GetCurrentProfile()->mode = Game::EGameMode::HARD;
        GetCurrentProfile()->GetLevelRecord(0)->score = 1234;
        ProfileManager::Save();
        // A folder in the way of the new file: its save cannot take the name.
        fs::create_directories(test::ProfileFile("ZOE"));
        SelectProfileScreen* box = OpenBox();
        Click(box, c.button);
        EnterName(box, "ZOE");
        ASSERT_TRUE(IsWrongName(TopBox(box)));
        EXPECT_NE(ShownText(TopBox(box)).find(c.shown), std::string::npos) << ShownText(TopBox(box));
        Dismiss(TopBox(box));
        EXPECT_EQ(Slots(box), (std::vector<std::string>{"*ANNA", "BOB"}));
        EXPECT_NE(test::JoinedTextLog().find(c.logged), std::string::npos);
        // Ok saves the list, so a name that was refused on screen but kept in memory would reach
        // profgame.ini here.
        Click(box, "Ok");
        // What the next start reads.
        const std::string list = test::ReadFile(test::UserDataFolder() / "profgame.ini");
        // The list file ends its lines with \r\n, whereas the profile files are searched with a
        // bare \n. The search strings have to keep that difference.
        EXPECT_NE(list.find("count=2\r\n"), std::string::npos) << list;
        EXPECT_NE(list.find("profile_0=ANNA\r\n"), std::string::npos) << list;
        EXPECT_EQ(list.find("ZOE"), std::string::npos) << list;
        Profile stored = Loaded("ANNA");
        EXPECT_EQ(stored.name, "ANNA");
        EXPECT_EQ(stored.mode, Game::EGameMode::HARD);
        EXPECT_EQ(stored.GetLevelRecord(0)->score, 1234);
        EXPECT_EQ(test::ReadFile(ProgressFile("ANNA")), "0_0");
        EXPECT_FALSE(fs::exists(ProgressFile("ZOE")));
        // fs::remove deletes a folder only while it is empty and throws otherwise, so this would
        // also fail if something had been written inside ZOE.ini.
        fs::remove(test::ProfileFile("ZOE"));
    }
}

TEST_F(SelectProfile, DeletingMovesTheSelectionUpTheNamesAndTheProgressGoesWithTheProfile) {
    MakeProfiles(3);
    // The last of three is deleted first: index 2 no longer exists, so the selection has to fall
    // back to index 1, BOB.
    ProfileManager::Select(2);
    SelectProfileScreen* box = OpenBox();
    Click(box, "Delete");
    ConfirmYes(box);
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"ANNA", "*BOB"}));
    EXPECT_FALSE(fs::exists(ProgressFile("CARL")));
    EXPECT_FALSE(fs::exists(test::ProfileFile("CARL")));
    Click(box, "0");
    Click(box, "Delete");
    ConfirmYes(box);
    // The first deleted: the new first is current, the names move up, the last pair hides.
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"*BOB"}));
    // The index stays 0 when ANNA goes, but the profile behind it must change. The slot's text
    // alone would not show that.
    EXPECT_EQ(GetCurrentProfile()->id_, "BOB");
    EXPECT_FALSE(fs::exists(ProgressFile("ANNA")));
    EXPECT_TRUE(fs::exists(ProgressFile("BOB")));
}

TEST_F(SelectProfile, DeletingTheOnlyProfileOpensTheFirstProfileBoxAndNoWayOutLeadsPastIt) {
    MakeProfiles(1);
    SelectProfileScreen* box = OpenBox();
    Click(box, "Delete");
    ConfirmYes(box);
    auto* first = dynamic_cast<NewProfileScreen*>(TopBox(box));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsFirstProfile());
    // Without a profile these three buttons have nothing to act on, and a visible Ok would let the
    // player leave with none.
    for (const char* name : {"Ok", "Edit", "Delete"}) EXPECT_FALSE(box->GetButton(name)->IsVisible()) << name;
    // A refused name: after the wrong-name box the first-profile box comes back.
    EnterName(box, "SCORES");
    ASSERT_TRUE(IsWrongName(TopBox(box)));
    Dismiss(TopBox(box));
    // One more frame, in which the box can open the first-profile window again after the
    // wrong-name box has closed.
    Step();
    ASSERT_NE(dynamic_cast<NewProfileScreen*>(TopBox(box)), nullptr);
    EXPECT_FALSE(box->GetButton("Ok")->IsVisible());
    EnterName(box, "NEO");
    EXPECT_EQ(Slots(box), (std::vector<std::string>{"*NEO"}));
    EXPECT_EQ(box->GetChildWindowCount(), 0);
    EXPECT_TRUE(box->GetButton("Ok")->IsVisible());
    EXPECT_TRUE(fs::exists(test::ProfileFile("NEO")));
}

TEST_F(SelectProfile, AnEmptyFolderAsksForTheFirstProfileAtOnce) {
    SelectProfileScreen* box = OpenBox();
    auto* first = dynamic_cast<NewProfileScreen*>(TopBox(box));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsFirstProfile());
    // All twelve slots are hidden, and Slots drops them from the end until nothing is left.
    EXPECT_EQ(Slots(box), std::vector<std::string>{});
}

TEST_F(SelectProfile, OkWithAnUnchangedSelectionSavesTheListAndCallsTheCompletion) {
    MakeProfiles(3);
    // With ANNA's file gone beforehand, its presence after Ok can only come from a save, even
    // though the selection never changed.
    fs::remove(test::ProfileFile("ANNA"));
    SelectProfileScreen* box = OpenBox();
    Click(box, "Ok");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(opener->GetChildWindowCount(), 0);
    EXPECT_TRUE(fs::exists(test::ProfileFile("ANNA")));
    const std::string list = test::ReadFile(test::UserDataFolder() / "profgame.ini");
    EXPECT_NE(list.find("count=3"), std::string::npos) << list;
    EXPECT_NE(list.find("profile_2=CARL"), std::string::npos) << list;
}

TEST_F(SelectProfile, ADisplayNameThatLeadsOutOfTheFolderIsNeverUsedAsAPath) {
    MakeProfiles(1);
    // The profile file's own name line says "../x"; the files next to the user folder stay.
    GetCurrentProfile()->name = "../x";
    GetCurrentProfile()->Save();
    // Where "../x" would lead if it were joined to a path: from the user folder to x.ini beside
    // it, and from tutorials to x.tss in the user folder. Both files are created as bait and must
    // outlive the rename and the delete.
    const fs::path outside = test::UserDataFolder().parent_path() / "x.ini";
    const fs::path outsideProgress = test::UserDataFolder() / "x.tss";
    for (const fs::path& path : {outside, outsideProgress}) {
        fs::create_directories(path.parent_path());
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    SelectProfileScreen* box = OpenBox();
    Click(box, "Edit");
    auto* names = dynamic_cast<Engine::WindowWithEdit*>(TopBox(box));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->GetEdit()->GetText(), "../x");
    // The name is confirmed as it stands, without typing, and is still refused because it cannot
    // serve as a file name.
    Click(names, "Ok");
    ASSERT_TRUE(IsWrongName(TopBox(box)));
    Dismiss(TopBox(box));
    Click(box, "Edit");
    EnterName(box, "ROY");
    // The old files are found by the id ANNA and not by the shown name: ANNA.ini goes, and her
    // progress moves to ROY.
    EXPECT_FALSE(fs::exists(test::ProfileFile("ANNA")));
    EXPECT_EQ(test::ReadFile(ProgressFile("ROY")), "0_0");
    Click(box, "Delete");
    ConfirmYes(box);
    EXPECT_FALSE(fs::exists(ProgressFile("ROY")));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(outsideProgress));
    fs::remove(outside);
    fs::remove(outsideProgress);
}

TEST_F(SelectProfile, EveryNameTheBoxesTakeComesBackFromTheFilesWithItsModeAndRecords) {
    struct Case {
        const char* typed;
        bool rename;
        Game::EGameMode mode;
        const char* expect;  // null: refused
    };
    // Blanks at the ends are cut and those inside stay. A quote is refused only as the first
    // character left after cutting, so A"B passes and blank-quote-AB does not. A name of blanks
    // alone is refused. Nine accented letters take 18 bytes in UTF-8 and pass just like nine plain
    // ones.
    const Case cases[] = {
        {" BOB", false, Game::EGameMode::HARD, "BOB"},
        {"BOB  ", true, Game::EGameMode::EASY, "BOB"},
        {"AN NA", false, Game::EGameMode::RELAX, "AN NA"},
        {"A\"B", true, Game::EGameMode::HARD, "A\"B"},
        {"AB\"", false, Game::EGameMode::NORMAL, "AB\""},
        {"\"AB", false, Game::EGameMode::HARD, nullptr},
        {" \"AB", true, Game::EGameMode::HARD, nullptr},
        {"   ", false, Game::EGameMode::EASY, nullptr},
        {"  ", true, Game::EGameMode::EASY, nullptr},
        {"ÆØÅ ÑÇ", false, Game::EGameMode::EASY, "ÆØÅ ÑÇ"},
        {"ABCDEFGHI", false, Game::EGameMode::RELAX, "ABCDEFGHI"},
        {"ÉÈÊËÀÂÎÏÔ", true, Game::EGameMode::RELAX, "ÉÈÊËÀÂÎÏÔ"},
    };
    // Indexed by the value of EGameMode, so the words must keep the order of that enum. HARD, for
    // example, clicks the button "HardOff".
    const char* const modeWords[] = {"Hard", "Normal", "Easy", "Relax"};
    const fs::path profileIni = test::UserDataFolder() / "profile.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Clear();
        // Removed before each pass, so that finding it at the end means this pass wrote it.
        fs::remove(profileIni);
        ProfileManager::Add("ANNA");
        ProfileManager::Select(0);
        // A rename must carry the mode over, so it is set beforehand. A new player gets the mode
        // from the box instead, where normal needs no click.
        if (c.rename) GetCurrentProfile()->mode = c.mode;
        SelectProfileScreen* box = OpenBox();
        if (c.rename) {
            Click(box, "Edit");
        } else {
            Click(box, "New");
            if (c.mode != Game::EGameMode::NORMAL)
                Click(TopBox(box), std::string(modeWords[static_cast<int>(c.mode)]) + "Off");
        }
        EnterName(box, c.typed);
        if (c.expect == nullptr) {
            ASSERT_TRUE(IsWrongName(TopBox(box)));
            Dismiss(TopBox(box));
            EXPECT_EQ(ProfileManager::names, (std::vector<std::string>{"ANNA"}));
            // Closes the box, so that the next pass can clear the state and open its own.
            Click(box, "Ok");
            continue;
        }
        ASSERT_EQ(box->GetChildWindowCount(), 0) << "the name was refused";
        EXPECT_EQ(GetCurrentProfile()->name, c.expect);
        LevelRecord* record = GetCurrentProfile()->GetLevelRecord(0);
        record->compl_ = 2;
        record->score = 777;
        Click(box, "Ok");

        ReadAsAtTheNextStart();
        // A rename leaves one name and New leaves two, with ANNA still first.
        const std::vector<std::string> expectNames =
            c.rename ? std::vector<std::string>{c.expect} : std::vector<std::string>{"ANNA", c.expect};
        EXPECT_EQ(ProfileManager::names, expectNames);
        EXPECT_EQ(GetCurrentProfile()->id_, c.expect);
        EXPECT_EQ(GetCurrentProfile()->name, c.expect);
        EXPECT_EQ(GetCurrentProfile()->mode, c.mode);
        EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(0)->compl_, 2);
        EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(0)->score, 777);
        EXPECT_FALSE(fs::exists(profileIni)) << "written by the rename";
    }
}

TEST_F(SelectProfile, ADamagedListIsLoggedAndNewWithAPlayersNameTakesBackItsFile) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> expectNames;
    };
    const std::string header = "\xEF\xBB\xBF[Profiles]\r\n";
    // The binary case passes its length of 18 because it contains zero bytes, at which a plain C
    // string would end. In the last case count=1 wins over the two stored names, so only ANNA is
    // listed.
    const Case cases[] = {
        {"empty", "", {}},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\x01", 18), {}},
        {"cut", header + "cou", {}},
        {"a count that is no number", header + "count=two\r\nprofile_0=ANNA\r\nprofile_1=BOB\r\n", {}},
        {"a count below the names", header + "count=1\r\nprofile_0=ANNA\r\nprofile_1=BOB\r\n", {"ANNA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        for (const char* name : {"ANNA", "BOB"}) {
            ProfileManager::Select(ProfileManager::Add(name));
            // The score is the code of the first letter, 65 for ANNA and 66 for BOB, so the final
            // check can tell BOB's own file from ANNA's and from a fresh one.
            GetCurrentProfile()->GetLevelRecord(3)->score = name[0];
            GetCurrentProfile()->Save();
        }
        // The loaded profiles are dropped before the damaged list is put in place, so the edit
        // happens as if the game were not running.
        ShutdownProfiles();
        ProfileManager::currentIndex = -1;
        { std::ofstream(test::UserDataFolder() / "profgame.ini", std::ios::binary) << c.list; }
        testing::internal::CaptureStderr();
        ReadAsAtTheNextStart();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("ProfileManager: profgame.ini"), std::string::npos) << log;
        EXPECT_EQ(ProfileManager::names, c.expectNames);

        SelectProfileScreen* box = OpenBox();
        // With an empty list the box has already opened its first-profile window, so BOB can be
        // typed straight away. With ANNA listed, New has to be clicked before each name.
        if (!c.expectNames.empty()) {
            // A listed player's file stays its own.
            Click(box, "New");
            EnterName(box, "ANNA");
            ASSERT_TRUE(IsWrongName(TopBox(box)));
            Dismiss(TopBox(box));
            Click(box, "New");
        }
        EnterName(box, "BOB");
        ASSERT_EQ(box->GetChildWindowCount(), 0) << "the name was refused";
        Click(box, "Ok");
        ReadAsAtTheNextStart();
        // BOB's index depends on the case: 0 where the list came back empty, 1 where ANNA was
        // still on it.
        const auto bob = std::find(ProfileManager::names.begin(), ProfileManager::names.end(), "BOB");
        ASSERT_NE(bob, ProfileManager::names.end());
        ProfileManager::Select(static_cast<int>(bob - ProfileManager::names.begin()));
        // BOB is entered as a new player, yet his record of 66 is back: adding an unlisted name
        // takes up the file already there and does not overwrite it.
        EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(3)->score, 'B');
    }
}

TEST_F(SelectProfile, AHandEditedFolderIsReadSavedAndReadAgainWithNoRecordLostAndNoFalseLogLine) {
    struct Case {
        const char* name;
        // Edits the saved folder of ANNA and BOB (BOB current).
        std::function<void()> edit;
        // What the first start says of the edit.
        std::vector<std::string> firstStartLog;
        // What the player does then in the box, before every slot is clicked and Ok saves.
        std::function<void(SelectProfileScreen*)> play;
        std::vector<std::string> expectNames;
        // 200 where BOB's file survives the edit, 0 where it is missing or cannot be read and he
        // starts afresh.
        int expectBobScore;
        // The files the case is about, after the second start.
        std::function<void()> check;
    };
    const fs::path bobFile = test::ProfileFile("BOB");
    const fs::path bobUnread = test::UserDataFolder() / "BOB.ini.unread";
    // Writes the low byte first, so "A" becomes 41 00. The optional mark FF FE in front is what
    // tells the two UTF-16 cases apart.
    const auto utf16 = [](const std::string& text, bool mark) {
        std::string bytes = mark ? "\xFF\xFE" : "";
        for (char16_t unit : unicodeUtf8ToUtf16String(text)) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    const auto writeFile = [](const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    // Entries are stored exactly as given, without the checks of Add, which is how names that Add
    // would refuse get into the list. It removes no old keys, so a list shorter than the one on
    // disk would leave some behind.
    const auto setList = [](const std::vector<std::string>& stored, int current) {
        for (size_t i = 0; i < stored.size(); ++i)
            cfgSetUserString("Profiles", ProfileManager::MakeKey(static_cast<int>(i)).c_str(),
                             stored[i].c_str(), false);
        cfgSetUserInt("Profiles", "count", static_cast<int>(stored.size()), false);
        cfgSetUserInt("Profiles", "current", current, false);
        cfgSaveUser();
    };
    // Shared by two lambdas of one case: edit stores the bytes it wrote, and check compares them
    // with the .unread copy after the second start. It therefore has to outlive the table's
    // lambdas.
    std::string bobBytes;
    const Case cases[] = {
        {"no file for a listed player",
         [&] { fs::remove(bobFile); },
         {"the listed profile \"BOB\" has no file BOB.ini"},
         [](SelectProfileScreen*) {
             EXPECT_EQ(GetCurrentProfile()->GetName(), "BOB") << "the greeting's name";
         },
         {"ANNA", "BOB"},
         0,
         [&] { EXPECT_EQ(test::ReadFile(bobFile).rfind("name=BOB\n", 0), 0u); }},
        {"UTF-16 without a mark",
         [&] {
             bobBytes = utf16(test::ReadFile(bobFile), false);
             writeFile(bobFile, bobBytes);
         },
         {"BOB.ini gives 0 known keys in ", "the file as it was is kept as BOB.ini.unread"},
         nullptr,
         {"ANNA", "BOB"},
         0,
         [&] { EXPECT_EQ(test::ReadFile(bobUnread), bobBytes) << "BOB's records are gone"; }},
        {"UTF-16 with its mark, read whole",
         [&] { writeFile(bobFile, utf16(test::ReadFile(bobFile), true)); },
         {},
         nullptr,
         {"ANNA", "BOB"},
         200,
         [&] { EXPECT_FALSE(fs::exists(bobUnread)); }},
        {"a repeated name",
         [&] {
             // "anna" differs from ANNA only in case and so counts as a repeat. It is left out,
             // and BOB keeps index 1.
             setList({"ANNA", "BOB", "anna"}, 1);
         },
         {"profile_2 \"anna\" repeats a name of the list"},
         nullptr,
         {"ANNA", "BOB"},
         200,
         nullptr},
        {"ill-formed UTF-8 ahead of a player",
         [&] {
             // C3 opens a two-byte UTF-8 sequence that never ends, so the entry is dropped and BOB
             // moves up from stored index 2 to 1.
             setList({"ANNA", "AB\xC3", "BOB"}, 2);
         },
         {"profile_1 \"AB\xC3\" cannot name a profile file"},
         nullptr,
         {"ANNA", "BOB"},
         200,
         nullptr},
        {"a stray progress file",
         [] { userFileWrite("0_1", 3, TutorialProgressFile("CARL").c_str()); },
         {"tutorials/CARL.tss is a profile file the list does not name; it is kept"},
         [this](SelectProfileScreen* box) {
             // The first start keeps the stray file because it only lacks a list entry. Creating
             // CARL is what must remove it, or he would begin with someone else's tutorials.
             Click(box, "New");
             EnterName(box, "CARL");
         },
         {"ANNA", "BOB", "CARL"},
         200,
         [] {
             EXPECT_FALSE(fs::exists(ProgressFile("CARL"))) << "CARL inherits the progress";
             EXPECT_NE(test::JoinedTextLog().find("tutorials/CARL.tss belongs to no profile; it is removed"),
                       std::string::npos);
         }},
        {"a name beginning with \"=\"",
         // Read back, the list's own writing of it would drop the "=".
         [&] {
             setList({"ANNA", "BOB", "\"=CARL"}, 1);
         },
         {"profile_2 \"=CARL\" cannot name a profile file"},
         [](SelectProfileScreen*) {
             // Both ways to give a profile a name must refuse it, and the check below makes sure
             // that neither left a file behind, with or without the "=".
             EXPECT_EQ(ProfileManager::Add("=CARL"), -1);
             EXPECT_FALSE(ProfileManager::Rename("=CARL"));
         },
         {"ANNA", "BOB"},
         200,
         [] {
             EXPECT_FALSE(fs::exists(test::ProfileFile("=CARL")));
             EXPECT_FALSE(fs::exists(test::ProfileFile("CARL")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        std::error_code error;
        fs::remove_all(test::UserDataFolder() / "tutorials", error);
        for (const auto& [name, score] : {std::pair{"ANNA", 100}, std::pair{"BOB", 200}}) {
            ProfileManager::Select(ProfileManager::Add(name));
            GetCurrentProfile()->GetLevelRecord(0)->score = score;
        }
        // The edits read and rewrite files, so both profiles and the list must be on disk before
        // edit runs.
        ProfileManager::Save();
        c.edit();

        testing::internal::CaptureStderr();
        ReadAsAtTheNextStart();
        const std::string firstStart = testing::internal::GetCapturedStderr();
        for (const std::string& line : c.firstStartLog)
            EXPECT_NE(firstStart.find(line), std::string::npos) << firstStart;
        SelectProfileScreen* box = OpenBox();
        if (c.play) c.play(box);
        // The current slot takes no click and is skipped, and the index is read anew each time
        // because a click moves it. With BOB current at 1, slot 0 is clicked, then slot 1, so both
        // profiles become current and are left again or saved by Ok.
        for (int slot = 0; slot < static_cast<int>(ProfileManager::names.size()); ++slot)
            if (slot != ProfileManager::currentIndex) Click(box, std::to_string(slot));
        Click(box, "Ok");

        testing::internal::CaptureStderr();
        ReadAsAtTheNextStart();
        const std::string secondStart = testing::internal::GetCapturedStderr();
        // The second start must find nothing to report: whatever the first one complained about
        // has to be settled by the save on Ok.
        for (const char* said : {"Profile: ", "ProfileManager: "})
            EXPECT_EQ(secondStart.find(said), std::string::npos) << secondStart;
        EXPECT_EQ(ProfileManager::names, c.expectNames);
        for (const std::string& name : c.expectNames) EXPECT_EQ(Loaded(name).name, name);
        EXPECT_EQ(Loaded("ANNA").GetLevelRecord(0)->score, 100);
        EXPECT_EQ(Loaded("BOB").GetLevelRecord(0)->score, c.expectBobScore);
        // Some cases have no check of their own, and calling an empty std::function would throw.
        if (c.check) c.check();
    }
}

}  // namespace
