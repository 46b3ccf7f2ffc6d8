// The boxes over a running level, clicked through the window tree: the in-game menu with its
// questions, the win box and the defeat box, and the two switches they share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/ui/ui_entry.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/fs/fs_object.h"
#include "engine/platform/system/native_path.h"
#include "src/engine/button.h"
#include "src/engine/rich_text.h"
#include "src/level/current_level.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/defeat_screen.h"
#include "src/shell/in_game_menu_screen.h"
#include "src/shell/level_files.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/win_screen.h"
#include "tests/level/level_screen.h"

namespace {

using Game::EGameMode;
using test::LevelHarness;

constexpr uintptr_t kEsc = 27;

class LevelBox : public test::LevelScreenTest {
protected:
    // With the pointer over the map: keys go to the window under it.
    void Key(uintptr_t key) {
        harness->MoveTo({500.0f, 700.0f});
        uiForwardMessage(LevelHarness::kKeyDown, key, 0);
        uiForwardMessage(LevelHarness::kKeyUp, key, 0);
    }
};

class LevelBoxes : public LevelBox {
protected:
    static UIWnd* Current() { return RootWindow->GetChild(0); }
    Engine::Window& Menu() const { return *screen->GetChildWindow(1); }
    // The last box the window opened.
    static Engine::Window& Top(Engine::Window& window) {
        return *window.GetChildWindow(window.GetChildWindowCount() - 1);
    }
    void ClickButton(Engine::Window& window, const std::string& name) {
        Engine::Button* button = window.GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        harness->Click(LevelHarness::HitPoint(*button));
    }
    // Opens the menu as Esc does and draws it, so its buttons are where they show.
    void OpenMenu() {
        Key(kEsc);
        Step();
    }
    // Clicks the menu's button, then the question's answer, each drawn first.
    void Answer(const std::string& button, const std::string& answer) {
        ClickButton(Menu(), button);
        Step();
        ClickButton(Top(Menu()), answer);
    }
    // After the switch: steps until a level screen is current again, and returns it.
    static GameScreen* NextLevelScreen(LevelHarness& level) {
        for (int i = 0; i < 200; ++i) {
            if (auto* next = dynamic_cast<GameScreen*>(Current()); next != nullptr && next->grid_ != nullptr)
                return next;
            RootWindow->Update(16);
        }
        return nullptr;
    }
    // A task comet in flight far from its line, which the pause stops showing.
    void LaunchComet() { screen->LaunchTaskComet({500.0f, 700.0f}, 0, {}); }
    void ExpectRunning(bool running) {
        EXPECT_EQ(Menu().IsShown(), !running);
        EXPECT_EQ(screen->paused_, !running);
        EXPECT_EQ(Hud().paused_, !running);
        for (const GameScreen::CometFlight& flight : screen->briefingComets_)
            EXPECT_EQ(flight.comet->GetState(), running ? "COMET" : "");
        EXPECT_EQ(Hud().destroyButton_->IsEnabled(), running);
    }
};

TEST_F(LevelBoxes, EscReleasedOverTheMenuResumesTheLevelAsContinueDoes) {
    for (bool esc : {true, false}) {
        Play(100.0f, 10.0f);
        // A comet that, with no task line to fly to, stays where it starts.
        screen->LaunchBriefingComet({100.0f, 100.0f}, 0, {});
        ASSERT_EQ(screen->briefingComets_.size(), 1u);
        OpenMenu();
        ExpectRunning(false);
        if (esc)
            Key(kEsc);
        else
            ClickButton(Menu(), "Continue");
        ExpectRunning(true);
    }
}

TEST_F(LevelBoxes, NoKeepsTheMenuAndThePause) {
    Play(100.0f, 10.0f);
    LaunchComet();
    OpenMenu();
    for (const char* button : {"Restart", "Map", "Exit"}) {
        Answer(button, "No");
        Step();
        EXPECT_EQ(Menu().GetChildWindowCount(), 0) << button;
        ExpectRunning(false);
    }
}

TEST_F(LevelBoxes, MapYesShowsTheMapAtTheLevelScreensNextUpdate) {
    Play(100.0f, 10.0f);
    OpenMenu();
    Answer("Map", "Yes");
    EXPECT_EQ(Current(), screen);
    RootWindow->Update(16);
    EXPECT_NE(dynamic_cast<MapScreen*>(Current()), nullptr);
}

// The player's own profile, whose saves reach a file of the test program's user folder.
class WonLevel : public LevelBoxes {
protected:
    void SetUp() override {
        LevelBoxes::SetUp();
        std::filesystem::remove(SavedFile());
        GetCurrentProfile()->id_ = "WINNER";
    }
    void TearDown() override { std::filesystem::remove(SavedFile()); }
    static std::filesystem::path SavedFile() {
        return std::filesystem::path(platform::NativePath(appGetUserDataPath().c_str())) / "WINNER.ini";
    }
    // The level is won with 100 s of green time, 120 points and 15 resources left.
    void Win() {
        Play(100.0f, 10.0f);
        screen->score_ = 120;
        grid->LevelSettings.Resources = {1, 2, 3, 4, 5};
        screen->WinLevel();
    }
    // What the next start reads: level 5 finished with its score, level 6 open.
    static void ExpectWinStored() {
        Profile stored;
        stored.id_ = "WINNER";
        stored.Load();
        EXPECT_EQ(stored.GetLevelRecord(5)->compl_, 3);
        EXPECT_EQ(stored.GetLevelRecord(5)->time, 0);
        EXPECT_EQ(stored.GetLevelRecord(5)->score, 120 + 100 * 10 + 15 * 10);
        EXPECT_EQ(stored.GetLevelRecord(6)->compl_, 1);
    }
};

TEST_F(WonLevel, MapFromTheMenuDuringTheCelebrationKeepsTheRecordAndOpensTheNextLevel) {
    Win();
    Step(30);
    ASSERT_EQ(screen->state_, GameScreen::Celebrating);
    OpenMenu();
    ASSERT_TRUE(Menu().IsShown());
    Answer("Map", "Yes");
    RootWindow->Update(16);
    ASSERT_NE(dynamic_cast<MapScreen*>(Current()), nullptr);
    ExpectWinStored();
}

TEST_F(WonLevel, ABrokenWinBoxLayoutEndsTheProgramWithTheRecordSaved) {
    const std::string layout = "res/json/interface/win.json";
    const std::string original = test::ReadFile(layout);
    std::ofstream(layout) << original.substr(0, original.size() / 2);
    EXPECT_DEATH(
        {
            Win();
            Step(400);
        },
        "win.json");
    std::ofstream(layout) << original;
    ExpectWinStored();
}

TEST_F(LevelBoxes, ExitYesDeletesEveryScreenAndTheRootWindow) {
    Play(100.0f, 10.0f);
    OpenMenu();
    Answer("Exit", "Yes");
    EXPECT_EQ(RootWindow, nullptr);
    EXPECT_EQ(GameScreen::current_, nullptr);
}

TEST_F(LevelBoxes, DefeatOkShowsTheMap) {
    Play(100.0f, 10.0f);
    screen->LoseLevel();
    Step();
    ClickButton(Top(*screen), "Ok");
    RootWindow->Update(16);
    EXPECT_NE(dynamic_cast<MapScreen*>(Current()), nullptr);
}

TEST_F(LevelBoxes, RestartLoadsTheSameLevelOfTheProfilesModeThroughTheLoadingScreen) {
    struct Case {
        int index;
        EGameMode mode;
        const char* file;  // where the sample data keeps the mode's folder
        bool fromMenu;     // else from the defeat box
    };
    for (const Case& c : {Case{13, EGameMode::EASY, "res/json/levels_easy/level2_04.json", true},
                          Case{27, EGameMode::HARD, "res/json/levels_hard/level3_08.json", false}}) {
        SCOPED_TRACE(c.file);
        test::TempFolder scratch;
        std::filesystem::copy_file(scratch.Write("level.json", test::FreeGroundLevel(100.0f, 10.0f)), c.file);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        Play(100.0f, 10.0f);
        GetCurrentProfile()->mode = c.mode;
        CurrentLevelIndex = c.index;
        if (c.fromMenu) {
            OpenMenu();
            Answer("Restart", "Yes");
        } else {
            screen->LoseLevel();
            Step();
            ClickButton(Top(*screen), "Restart");
        }
        EXPECT_EQ(Current(), screen);
        RootWindow->Update(16);
        EXPECT_NE(dynamic_cast<LevelLoadingScreen*>(Current()), nullptr);
        EXPECT_EQ(GetCurrentProfile()->level, c.index);
        GameScreen* next = NextLevelScreen(*harness);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(CurrentLevelIndex, c.index);
        EXPECT_EQ(CurrentLevelName, std::filesystem::path(c.file).filename().string());
        std::filesystem::remove(c.file);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
}

class WinBox : public LevelBox {
protected:
    WinScreen& Open() {
        auto* box = new WinScreen([this] { ++reports; });
        screen->AddChildWindow(box);
        Step();
        return *box;
    }
    int reports = 0;
};

// Once slid in, the line stands in the middle of the ribbon's face (rows 90 to 180 of its
// picture, tools/make_boxes_images.py).
TEST_F(WinBox, ItsLineStandsInTheMiddleOfTheRibbon) {
    Play(100.0f, 10.0f);
    WinScreen& box = Open();
    Step(40);
    const Engine::Actor* line = box.GetButton("WinText")->FindChildIf(
        [](Engine::Actor* actor) {
            return mflect::object_cast(actor, mflect::type_info::find_type_info("RichText")) != nullptr;
        },
        true);
    ASSERT_NE(line, nullptr);
    const float middle = line->GetRenderState().Position.y + line->Size.y / 2.0f;
    EXPECT_NEAR(middle, box.FindObject("WinBack")->GetRenderState().Position.y + 135.0f, 3.0f);
}

TEST_F(WinBox, EightSecondsCloseItWithOneReport) {
    Play(100.0f, 10.0f);
    Open();
    // 7.97 s with the step that opened it; the sum of the float steps reaches 8 a step late.
    Step(497);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(screen->GetChildWindowCount(), 3);
    Step(5);
    EXPECT_EQ(reports, 1);
    Step();
    EXPECT_EQ(screen->GetChildWindowCount(), 2);
    Step(600);
    EXPECT_EQ(reports, 1);
}

TEST_F(WinBox, ALeftClickClosesItAtOnceAndOtherKeysDoNothing) {
    Play(100.0f, 10.0f);
    Open();
    harness->Click({8.0f, 760.0f}, LevelHarness::kRightButton);
    Key(kEsc);
    Key('A');
    Step();
    EXPECT_EQ(reports, 0);
    harness->Click({8.0f, 760.0f});
    Step();
    EXPECT_EQ(reports, 1);
    Step();
    EXPECT_EQ(screen->GetChildWindowCount(), 2);
}

// On a wide window the box's layer stands 171 pixels in: a click in either side band closes it.
TEST_F(WinBox, AClickInEitherSideBandOfAWideWindowClosesIt) {
    for (const float x : {8.0f, 1360.0f}) {
        VirtualScreenWidth = 1366;
        Play(100.0f, 10.0f);
        Open();
        harness->Click({x, 760.0f});
        Step(2);
        EXPECT_EQ(reports, 1) << x;
        EXPECT_EQ(screen->GetChildWindowCount(), 2) << x;
        reports = 0;
    }
    VirtualScreenWidth = 1024;
}

TEST_F(WinBox, AClickAsTheTimeRunsOutClosesItOnce) {
    // The click just before the update in which 8 s are reached, and just after it (the timer then
    // has asked for the close already).
    for (int stepsBeforeClick : {500, 501}) {
        Play(100.0f, 10.0f);
        Open();
        Step(stepsBeforeClick);
        harness->Click({8.0f, 760.0f});
        Step(3);
        EXPECT_EQ(reports, 1) << stepsBeforeClick;
        EXPECT_EQ(screen->GetChildWindowCount(), 2);
        reports = 0;
    }
}

TEST_F(WinBox, TheTitleAndTheBackSlideInFromAbove) {
    Play(100.0f, 10.0f);
    WinScreen& box = Open();
    auto* text = box.GetButton("WinText");
    auto* back = box.FindObject("WinBack");
    // From -200 and from -200 less the back's offset from the title, in 0.5 s.
    EXPECT_LT(text->GetPosition().y, -150.0f);
    EXPECT_LT(back->GetPosition().y, 0.0f);
    Step(32);
    EXPECT_EQ(text->GetPosition().y, 385.0f);
    EXPECT_EQ(back->GetPosition().y, 250.0f);
    EXPECT_EQ(text->GetPosition().x, 512.0f);
}

}  // namespace
