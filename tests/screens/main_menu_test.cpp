// The main menu: the first profile made in its box on a fresh folder and saved as the box
// closes (and refused names), the greeting (of a listed player without a file too) and mode
// lines filled safely from their translations, Start into the opening comic or the map (once,
// however quickly clicked twice), the background's offset across screens, Esc and Exit with
// their confirmation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/config/settings.h"
#include "engine/core/config/user_folders.h"
#include "engine/platform/system/native_path.h"
#include "src/engine/button.h"
#include "src/engine/dictionary.h"
#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/shell/comix_screen.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/new_profile_screen.h"
#include "src/shell/profile_manager.h"
#include "src/shell/wrong_name_screen.h"
#include "tests/screens/screen_harness.h"
#include "tests/support/headless.h"

namespace {

// Drives the main menu as a player would, with clicks, key presses and counted steps, and then
// checks the open windows, the button texts, the global profile state and the files in the user
// data folder. The fixture's helpers work on the menu that OpenMenu stored, so a test opens one
// first. An empty list of names makes the menu start with the box for the first profile; a filled
// one leads straight to the menu. Profiles, dictionary and user settings outlive a test, so what
// one changes there is put back in the fixture or at the test's end.
constexpr int kEsc = 27;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Select(-1);
        ProfileManager::names.clear();
        *GetCurrentProfile() = Profile{};
    }
    void TearDown() override {
        ProfileManager::names.clear();
        ProfileManager::currentIndex = -1;
        *GetCurrentProfile() = Profile{};
    }
    MainMenuScreen* OpenMenu() {
        menu = harness.Open(new MainMenuScreen);
        harness.Draw();
        return menu;
    }
    // Gives nullptr when no box is open, when there are several, and when the only one is of
    // another type, so tests use it both to reach the box and to show that it is absent.
    NewProfileScreen* FirstProfileBox() const {
        return menu->GetChildWindowCount() == 1 ? dynamic_cast<NewProfileScreen*>(menu->GetChildWindow(0))
                                                : nullptr;
    }
    // Names the first profile in its box and confirms it with Ok.
    void NameFirstProfile(const std::string& typed, int modeButton = -1) {
        NewProfileScreen* box = FirstProfileBox();
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on with
        // its own checks.
        ASSERT_NE(box, nullptr);
        // Characters go straight to the box's handler, not through the harness. They may be lower
        // case: "anna" ends up as "ANNA" in the list.
        for (char c : typed) box->OnCharTyped(c);
        harness.Step();
        // With -1 no mode button is pressed and the profile keeps the mode the box starts with.
        if (modeButton != -1) Click(box->GetModeButton(modeButton));
        Click(box->GetButton("Ok"));
        harness.Step();
    }
    void Click(Engine::Button* button) {
        // A frame is drawn before the hit point is taken, so the click is aimed at the screen as
        // it now stands, even when the button's box opened just before.
        harness.Draw();
        harness.Click(test::ScreenHarness::HitPoint(*button));
    }
    std::string Greeting() const { return menu->GetButton("GreetsText")->GetText(); }
    // A menu over a profile that exists already.
    MainMenuScreen* OpenMenuOfAProfile() {
        // Only memory is filled: no profile file is written and no index is selected.
        ProfileManager::names = {"ZED"};
        GetCurrentProfile()->name = "ZED";
        return OpenMenu();
    }

    test::ScreenHarness harness;
    MainMenuScreen* menu = nullptr;
};

TEST_F(MainMenuTest, OnAFreshFolderTheFirstProfileBoxOpensAtOnceAndItsNameAndModeMakeTheProfile) {
    OpenMenu();
    EXPECT_NE(FirstProfileBox(), nullptr);
    // Without a profile name the greeting falls back to "Player".
    EXPECT_EQ(Greeting(), "Welcome, Player");
    NameFirstProfile("anna", 4);
    EXPECT_EQ(menu->GetChildWindowCount(), 0);
    EXPECT_EQ(ProfileManager::names, (std::vector<std::string>{"ANNA"}));
    EXPECT_EQ(ProfileManager::currentIndex, 0);
    EXPECT_EQ(GetCurrentProfile()->mode, Game::EGameMode::HARD);
    EXPECT_EQ(Greeting(), "Welcome, ANNA");
    EXPECT_EQ(menu->GetButton("Mode_text")->GetText(), "Mode: Hard");
    // Start uses the box's mode: its opening comic was never seen.
    Click(menu->GetButton("Start"));
    // A result of 0 or more means the comic appeared within the 60 steps allowed.
    EXPECT_GE(harness.StepUntil([&] { return harness.ScreenAs<ComixScreen>() != nullptr; }, 60), 0);
}

TEST_F(MainMenuTest, TheFirstProfileIsInTheSavedListWithItsModeAsSoonAsItsBoxCloses) {
    const std::filesystem::path userData = platform::NativePath(appGetUserDataPath().c_str());
    OpenMenu();
    NameFirstProfile("bea", 6);
    ASSERT_EQ(menu->GetChildWindowCount(), 0);
    // What the next start reads, though this run never reaches its save at exit.
    const std::string list = test::ReadFile(userData / "profgame.ini");
    EXPECT_NE(list.find("count=1\r\nprofile_0=BEA\r\ncurrent=0\r\n"), std::string::npos) << list;
    // A new Profile that is given only its id, so the name and mode checked below can come from
    // nowhere but the saved file.
    Profile stored;
    stored.id_ = "BEA";
    stored.Load();
    EXPECT_EQ(stored.name, "BEA");
    EXPECT_EQ(stored.mode, Game::EGameMode::EASY);
    // The file would otherwise stay in the user data folder for later tests to find.
    std::filesystem::remove(userData / "BEA.ini");
}

TEST_F(MainMenuTest, AListedPlayerWithoutAFileIsGreetedByTheListedName) {
    const std::filesystem::path userData = platform::NativePath(appGetUserDataPath().c_str());
    std::filesystem::remove(userData / "GREG.ini");
    // Writes the list as an earlier run would have left it: one player, GREG, selected, with his
    // own file removed above. Load then has a name but no profile to go with it.
    cfgSetUserString("Profiles", "profile_0", "GREG", false);
    cfgSetUserInt("Profiles", "count", 1, false);
    cfgSetUserInt("Profiles", "current", 0, false);
    ProfileManager::Load();
    OpenMenu();
    EXPECT_EQ(FirstProfileBox(), nullptr);
    EXPECT_EQ(Greeting(), "Welcome, GREG");
    // The checks above are EXPECTs, which do not leave the test, so the keys are removed even
    // after a failure and later tests do not find GREG in the list.
    for (const char* key : {"profile_0", "count", "current"}) cfgDeleteUserKey("Profiles", key, false);
}

TEST_F(MainMenuTest, ANameOfTheEnginesOwnIniFilesIsRefusedWithTheWrongNameBoxAndAskedForAgain) {
    const std::filesystem::path userData = platform::NativePath(appGetUserDataPath().c_str());
    // The typed names differ in letter case from what a profile would store, so the refusal has to
    // hold whatever the case.
    for (const char* name : {"profgame", "Profile"}) {
        OpenMenu();
        NameFirstProfile(name);
        ASSERT_EQ(menu->GetChildWindowCount(), 1) << name;
        auto* wrong = dynamic_cast<WrongNameScreen*>(menu->GetChildWindow(0));
        ASSERT_NE(wrong, nullptr) << name;
        EXPECT_TRUE(ProfileManager::names.empty());
        // No profile is written over the engine's file (or beside it under another letter case).
        EXPECT_EQ(test::ReadFile(userData / (std::string(name) + ".ini")).find("\nmusic="), std::string::npos)
            << name;
        Click(wrong->GetButton("Ok"));
        harness.Step(3);
        EXPECT_NE(FirstProfileBox(), nullptr) << name;
    }
}

TEST_F(MainMenuTest, AFirstProfileWhoseFileOrListCannotBeWrittenIsNotListedAndIsAskedForAgain) {
    const std::filesystem::path userData = platform::NativePath(appGetUserDataPath().c_str());
    // A folder in the way of the profile's file, or of the list naming it.
    for (const char* blocked : {"CARL.ini", "profgame.ini"}) {
        SCOPED_TRACE(blocked);
        // Whatever has this name goes first, since a directory cannot be made where a file stands.
        std::filesystem::remove(userData / blocked);
        std::filesystem::create_directories(userData / blocked);
        OpenMenu();
        NameFirstProfile("carl");
        ASSERT_EQ(menu->GetChildWindowCount(), 1);
        auto* wrong = dynamic_cast<WrongNameScreen*>(menu->GetChildWindow(0));
        ASSERT_NE(wrong, nullptr);
        EXPECT_TRUE(ProfileManager::names.empty());
        // This counts in the first round, where the list can be written but must not name a player
        // whose file could not be.
        EXPECT_EQ(test::ReadFile(userData / "profgame.ini").find("CARL"), std::string::npos);
        // This counts in the second round, where CARL.ini can be written but the list cannot, so
        // no profile file may be left behind. In the first round CARL.ini is the blocking folder
        // and the check holds anyway.
        EXPECT_FALSE(std::filesystem::is_regular_file(userData / "CARL.ini"));
        Click(wrong->GetButton("Ok"));
        harness.Step(3);
        EXPECT_NE(FirstProfileBox(), nullptr);
        std::filesystem::remove(userData / blocked);
    }
    // The loop has removed profgame.ini, so the user settings are saved again once the folder is
    // out of the way.
    cfgSaveUser();
}

TEST_F(MainMenuTest, TranslationsAreFilledAtTheirFirstPlaceholderAndShowEveryOtherPercentAsWritten) {
    const Dictionary saved = GetDictionary();
    // Starts from an empty dictionary, so that only the two texts below are translated and any
    // other key is shown as the key itself.
    GetDictionary() = Dictionary{};
    const std::string document =
        R"({"MAIN_MENU_GREETINGS": "%s %d %n %%", "MAIN_MENU_CURRENT_MODE": "%s%s"})";
    GetDictionary().LoadFromMemory(document.data(), document.size(), "test dictionary");
    OpenMenuOfAProfile();
    GetCurrentProfile()->name = "ANNA";
    harness.Step();
    // The first %s takes the name, %d and %n stay as they are, and %% becomes a single %. No
    // further argument is looked for, which a plain printf with this text would do.
    EXPECT_EQ(Greeting(), "ANNA %d %n %");
    // The mode's name has no translation here, so its key fills the first %s; the second %s stays
    // in the text.
    EXPECT_EQ(menu->GetButton("Mode_text")->GetText(), "MODE_SELECT_NORMAL%s");
    GetDictionary() = saved;
}

TEST_F(MainMenuTest, StartOpensTheOpeningComicUntilTheProfilesOwnModeHasSeenItAndSwitchesOnce) {
    struct Case {
        int seenMode;
        bool map;
    };
    // The profile plays its default mode, whose flag is number 1. A comic seen in mode 2 therefore
    // does not count and Start opens the comic, while one seen in mode 1 leads to the map.
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        OpenMenuOfAProfile();
        GetCurrentProfile()->firstComixSeen[c.seenMode] = true;
        Click(menu->GetButton("Start"));
        harness.Step(10);
        Click(menu->GetButton("Start"));
        const int steps = harness.StepUntil([&] { return harness.Screen() != menu; }, 60);
        // The steps are counted from the second click, 10 steps after the first, so the switch
        // comes about 33 steps after the first. Had the second click started the wait again, about
        // 33 would be counted here instead of 23.
        EXPECT_NEAR(steps, 23, 2);
        Engine::Window* next = harness.Screen();
        EXPECT_EQ(dynamic_cast<MapScreen*>(next) != nullptr, c.map) << c.seenMode;
        EXPECT_EQ(dynamic_cast<ComixScreen*>(next) != nullptr, !c.map) << c.seenMode;
        // Runs on long enough for a second switch, had the second click queued one, to replace the
        // screen.
        harness.Step(40);
        EXPECT_EQ(harness.Screen(), next);
        test::ScreenHarness::ResetFrontEnd();
    }
}

TEST_F(MainMenuTest, TheBackgroundsOffsetContinuesAcrossScreensAndNeverRisesAboveOneHalf) {
    MenuBackgroundOffset = 0.5f;
    OpenMenuOfAProfile();
    harness.Step(100);
    const float left = MenuBackgroundOffset;
    // Each step of 0.016 s moves the offset down by 0.016 * 0.003 = 0.000048, so 100 steps take it
    // from 0.5 to 0.4952.
    EXPECT_NEAR(left, 0.5f - 100 * 0.016f * 0.003f, 1e-4f);
    OpenMenuOfAProfile();
    harness.Step();
    EXPECT_NEAR(MenuBackgroundOffset, left - 0.016f * 0.003f, 1e-5f);
    // Reads the left texture coordinate the background is really drawn with, which can differ from
    // the global offset for one step. It looks up menu at each call, so it follows the menu opened
    // last.
    const auto shownU = [&] {
        return Engine::Utils::FindNamed<Engine::SpriteActor>(*menu->GetRoot(), "image")
            ->GetSprite()
            .GetFrame(0)
            .U;
    };
    // Less than one step's 0.000048, so the next step goes below zero, to about -0.000038. That
    // step still shows the negative value while the global is already back at exactly 0.5; the
    // step after it shows about 0.49995.
    MenuBackgroundOffset = 0.00001f;
    harness.Step();
    EXPECT_LT(shownU(), 0.0f);
    EXPECT_EQ(MenuBackgroundOffset, 0.5f);
    harness.Step();
    EXPECT_LT(shownU(), 0.5f);
    EXPECT_GT(shownU(), 0.49f);
}

TEST_F(MainMenuTest, EscWithABoxOpenReachesTheBoxOnlyAndExitWithYesEndsTheProgram) {
    OpenMenuOfAProfile();
    harness.MoveTo({512.0f, 384.0f});
    harness.Press(kEsc);
    ASSERT_EQ(menu->GetChildWindowCount(), 1);
    EXPECT_NE(dynamic_cast<ConfirmExitScreen*>(menu->GetChildWindow(0)), nullptr);
    // The second Esc goes to the confirmation box and closes it. Had the menu handled it too, a
    // new box would be open after the step.
    harness.Press(kEsc);
    harness.Step();
    EXPECT_EQ(menu->GetChildWindowCount(), 0);

    Click(menu->GetButton("Exit"));
    ASSERT_EQ(menu->GetChildWindowCount(), 1);
    Click(menu->GetChildWindow(0)->GetButton("Yes"));
    harness.Step();
    // The end of the program shows here as the root window being gone, so neither menu nor harness
    // screen is used after this.
    EXPECT_EQ(RootWindow, nullptr);
}

}  // namespace
