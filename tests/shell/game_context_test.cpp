// The application object run as the program runs it (appMain on the offscreen driver, in a child
// process, the engine's clock stepped 16 ms a frame): the level of the command line, the audio
// focus, the full-screen requests, the cursor option, the frame after a quit and the profiles.
#include "src/shell/game_context.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/app/cursor.h"
#include "engine/app/life_cycle.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/config/user_folders.h"
#include "engine/media/sound/delayed_release.h"
#include "engine/media/sound/music.h"
#include "engine/platform/system/native_path.h"
#include "engine/platform/window/messages.h"
#include "src/engine/window.h"
#include "src/level/current_level.h"
#include "src/level/game_screen.h"
#include "src/shell/command_line.h"
#include "src/shell/cursors.h"
#include "src/shell/splash_screen.h"
#include "tests/shell/profile_fixture.h"

namespace {

// Runs the whole program in a forked child and checks what it wrote down. A script given to a
// subclass of the application object is called once a frame, acts on the program, decides whether
// the real frame runs and notes results in a journal. The child writes that journal to a file
// before it exits, and the parent reads it back together with the exit code and the error output.
// Time comes from a counter raised by 16 on each frame, so results do not depend on the machine's
// speed. Two tests need no child and call the code directly.
int64_t steppedClock = 0;
int64_t SteppedClock() {
    return steppedClock;
}

// The game whose frames a script drives: it runs a frame with Frame() and answers whether the
// program ends.
class ScriptedGame : public GameContext {
public:
    using Script = std::function<bool(ScriptedGame&, int frame)>;
    // The script is called with frame numbers that start at 1.
    explicit ScriptedGame(Script script) : script_(std::move(script)) {}

    bool OnFrame() override {
        steppedClock += 16;
        // The limit of 200 frames ends a run whose script never answers true, so that the waiting
        // parent cannot hang on it.
        return ++frame_ > 200 || script_(*this, frame_);
    }
    // The qualified call runs the real frame; an unqualified one would come back to the override
    // above and call the script again. A script that skips this call leaves the program as it was.
    bool Frame() { return GameContext::OnFrame(); }

    std::ostringstream journal;

private:
    Script script_;
    int frame_ = 0;
};

// What the parent knows of a finished run. The exit code stays -1 when the child did not exit
// normally, for example when a signal ended it.
struct GameRun {
    int exitCode = -1;
    std::string journal;
    std::string errors;
};

// The program with the command line's first word, in a child process.
GameRun RunGame(const std::string& firstWord, ScriptedGame::Script script) {
    const std::filesystem::path folder = std::filesystem::current_path();
    // Both paths are absolute and made before the fork, so parent and child name the same files.
    const std::string journalPath = (folder / "game_journal.txt").string();
    const std::string errorsPath = (folder / "game_errors.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(errorsPath.c_str(), "w", stderr);
        // Installed before the engine starts, so that no part of the run reads the real clock.
        appSetMillisecondSource(SteppedClock);
        ScriptedGame game(std::move(script));
        appQZEngineInit(QZENGINE_VERSION, &game);
        const char* argv[] = {"wayforge", firstWord.c_str()};
        // The path is set by hand from a two-word command line, because appMain is called directly
        // here. An empty first word stands for a start without a level.
        CommandLineLevelPath = CommandLineLevelOf(2, argv);
        const int code = appMain(nullptr, nullptr, firstWord.c_str(), 1, nullptr);
        // The temporary stream is closed at the end of this statement, which puts the journal on
        // disk before _exit.
        std::ofstream(journalPath) << game.journal.str();
        // _exit does not flush the C streams, so buffered error output has to be written out here.
        std::fflush(stderr);
        // Leaves without returning into the test runner, which would otherwise go on running tests
        // in the child too. An error code from appMain wins; if there is none, the start-up's own
        // code is passed on.
        _exit(code != 0 ? code : StartupExitCode);
    }
    int status = 0;
    waitpid(child, &status, 0);
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.journal = test::ReadFile(journalPath);
    run.errors = test::ReadFile(errorsPath);
    // Removed after reading, so a later run cannot pick up an old journal or old errors.
    std::filesystem::remove(journalPath);
    std::filesystem::remove(errorsPath);
    return run;
}

// The kind of the current screen and the level index.
bool NoteFirstScreen(ScriptedGame& game, int) {
    UIWnd* screen = RootWindow ? RootWindow->GetActiveChild() : nullptr;
    game.journal << (dynamic_cast<SplashScreen*>(screen) ? "splash"
                     : dynamic_cast<GameScreen*>(screen) ? "level " + std::to_string(CurrentLevelIndex)
                                                         : "none");
    return true;
}

using Application = test::ProfileTest;

TEST_F(Application, TheCommandLineLevelOpensByTheIndexItsNameGives) {
    const std::string level = test::ReadFile("res/json/levels/level1_01.json");
    ASSERT_FALSE(level.empty());
    // An accepted name gives an index counted from 0 with ten levels to the first number:
    // level2_05 is 10 + 4 = 14 and level5_01 is 40. The case of the letters does not matter, but
    // the form does: one or three digits after the underscore, a sign, or a level 00 are refused
    // with exit code 2. A well-formed name whose file is absent leads to the normal start with the
    // splash.
    const struct {
        const char* file;
        int exitCode;
        const char* journal;
    } cases[] = {
        {"level1_01.json", 0, "level 0"},  {"level2_05.json", 0, "level 14"},
        {"level5_01.json", 0, "level 40"}, {"foo.json", 2, "none"},
        {"level.json", 2, "none"},         {"level1.json", 2, "none"},
        {"level9_99.json", 2, "none"},     {"absent/level1_01.json", 0, "splash"},
        {"level1_010.json", 2, "none"},    {"level12_05.json", 2, "none"},
        {"level1_00.json", 2, "none"},     {"level+1_01.json", 2, "none"},
        {"Level1_1.json", 2, "none"},      {"LEVEL1_02.json", 0, "level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The one name with a folder in it is the case of the missing file, so nothing is written
        // for it.
        const bool exists = std::string(c.file).find('/') == std::string::npos;
        // Every file gets the content of level1_01, so a different index can only come from the
        // name.
        if (exists) std::ofstream(c.file) << level;
        const GameRun run = RunGame(c.file, NoteFirstScreen);
        if (exists) std::filesystem::remove(c.file);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_EQ(run.journal, c.journal);
        // The complaint about the name must appear in exactly the cases that end with code 2.
        EXPECT_EQ(run.errors.find("the name gives no level") != std::string::npos, c.exitCode == 2)
            << run.errors;
    }
}

// The crash reports in the user data folder, which other tests of this program may have left.
int CrashReports() {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::NativePath(appGetUserDataPath().c_str())))
        count += entry.path().filename().string().starts_with("game-crash-") ? 1 : 0;
    return count;
}

TEST_F(Application, ABrokenWorkersTemplateRefusesTheCommandLineLevelAsTheLevelCheckDoes) {
    // Counted before and after the run, since only the difference says whether this run left a
    // report.
    const int crashReports = CrashReports();
    const std::filesystem::path workers = "res/json/levels/templates/workman.json";
    const std::string kept = test::ReadFile(workers);
    // Stops before the template is overwritten if it could not be read; otherwise the restore
    // below would write an empty file.
    ASSERT_FALSE(kept.empty());
    // The JSON breaks off after the first member, so it cannot be parsed.
    std::ofstream(workers) << "{\"@type\": \"Workman\", ";
    std::ofstream("level1_01.json") << test::ReadFile("res/json/levels/level1_01.json");
    const GameRun run = RunGame("level1_01.json", NoteFirstScreen);
    // Restored before the checks, because the other tests use the same template.
    std::ofstream(workers) << kept;
    std::filesystem::remove("level1_01.json");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_EQ(run.journal, "none");
    EXPECT_NE(run.errors.find("[message box] Level file: The level level1_01.json cannot be played:"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(CrashReports(), crashReports);
}

// Both category volumes and whether music plays, "music/effects/playing".
std::string Audio() {
    std::ostringstream text;
    text << sndGetCategoryVolume(kSndCategoryMusic) << "/" << sndGetCategoryVolume(kSndCategoryEffects) << "/"
         << (appIsMusicPlaying() ? "playing" : "quiet");
    return text.str();
}

// Two frames active, music on at the volumes 0.4 and 0.6; four frames inactive; two active.
bool FocusScript(ScriptedGame& game, int frame) {
    if (frame == 3) {
        appPlayMusic("menu", 0, 1, nullptr);
        sndSetCategoryVolume(0.4f, kSndCategoryMusic);
        sndSetCategoryVolume(0.6f, kSndCategoryEffects);
        game.journal << Audio() << " ";
        // The loop keeps running frames for an inactive window that asks for it.
        appState().alwaysActive = 1;
        // Set before the real frame, so frame 3 is already the first inactive one and frame 4 the
        // second. The volumes noted just above are therefore the last ones before the loss.
        appState().active = 0;
    }
    // Also set before the real frame: frame 7 regains the focus, and frame 8 shows what was
    // restored.
    if (frame == 7) appState().active = 1;
    game.Frame();
    if (frame == 2 || frame == 4 || frame == 8) game.journal << Audio() << " ";
    return frame == 9;
}

TEST_F(Application, LosingFocusMutesAndStopsTheMusicAndRegainingItRestoresTheVolumesOnly) {
    const GameRun run = RunGame("", FocusScript);
    EXPECT_EQ(run.exitCode, 0);
    // At the start the profile's volumes; inactive: silent and stopped by the second frame;
    // active again: the volumes measured at the loss, the music not restarted.
    EXPECT_EQ(run.journal, "0.333333/1/quiet 0.4/0.6/playing 0/0/quiet 0.4/0.6/quiet ") << run.errors;
}

TEST_F(Application, AProfileWithTheMasterGateOffStaysSilentWhenFocusReturns) {
    ProfileManager::Add("MUTE");
    ProfileManager::Select(0);
    GetCurrentProfile()->isMaster = false;
    ProfileManager::Save();
    ShutdownProfiles();
    // Together with the shutdown this clears the profile from memory; the child inherits the
    // parent's memory at the fork and should load the saved profile from disk.
    ProfileManager::currentIndex = -1;
    const GameRun run = RunGame("", [](ScriptedGame& game, int frame) {
        game.Frame();
        if (frame == 2 || frame == 4) game.journal << Audio() << " ";
        return frame == 4;
    });
    EXPECT_EQ(run.journal, "0/0/quiet 0/0/quiet ") << run.errors;
}

// A screen that notes the keys and the drawing that reach it.
class NotingScreen : public Engine::Window {
public:
    explicit NotingScreen(std::ostringstream& journal) : journal_(journal) {}
    void OnKeyPressed(int key) override { journal_ << "key " << key << " "; }
    void OnRender() override { journal_ << "drawn "; }

private:
    std::ostringstream& journal_;
};

// A screen that notes where it is told the pointer went.
class PointerNotingScreen : public Engine::Window {
public:
    explicit PointerNotingScreen(std::ostringstream& journal) : journal_(journal) {}
    void OnMouseMoved(const Deku2D::Vector2& position) override {
        journal_ << "move " << position.x << "," << position.y << " ";
    }

private:
    std::ostringstream& journal_;
};

TEST_F(Application, AWindowMovedUnderTheRestingPointerTellsTheScreenWhereThePointerNowRests) {
    const GameRun run = RunGame("", [](ScriptedGame& game, int frame) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (frame == 1) {
            Engine::Window::SetScreen(new PointerNotingScreen(game.journal), false);
            // Placed before the frame runs, so the first frame can already report the pointer at
            // 300,200.
            SDL_WarpMouseInWindow(window, 300, 200);
        }
        int left = 0, top = 0;
        SDL_GetWindowPosition(window, &left, &top);
        // Nothing tells the program that the pointer now rests over another point of the window.
        if (frame == 4) SDL_SetWindowPosition(window, left + 40, top + 30);
        if (frame == 4) game.journal << "| ";
        game.Frame();
        if (frame == 4) {
            int x = 0, y = 0;
            // The engine's own cursor position has to agree with the point that the screen was
            // told.
            appGetCursorPos(x, y);
            game.journal << "at " << x << "," << y;
        }
        return frame == 6;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.journal, "move 300,200 | move 260,170 at 260,170") << run.errors;
}

TEST_F(Application, AfterAFullScreenSwitchTheScreenHearsWhereThePointerRestsNotItsOldWindowPoint) {
    const GameRun run = RunGame("", [](ScriptedGame& game, int frame) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (frame == 1) {
            Engine::Window::SetScreen(new PointerNotingScreen(game.journal), false);
            SDL_WarpMouseInWindow(window, 300, 200);
        }
        // Alt+Enter twice: to full screen and back.
        if (frame == 3 || frame == 5) {
            // Input is handed straight to the application object; the Alt bit in the last argument
            // makes this Enter a full-screen request.
            game.OnInput(WM_KEYDOWN, VK_RETURN, KF_ALTDOWN_BIT);
            game.journal << "| ";
        }
        if (frame == 6) {
            // The window came back elsewhere under the resting pointer, and the move that
            // followed names the pointer's point in the window as it was.
            int left = 0, top = 0;
            SDL_GetWindowPosition(window, &left, &top);
            SDL_SetWindowPosition(window, left + 40, top + 30);
            game.OnInput(WM_MOUSEMOVE, 0, platform::PackPoint(300, 200));
        }
        game.Frame();
        return frame == 8;
    });
    EXPECT_EQ(run.exitCode, 0);
    // Nothing between the two bars means that going to full screen reported no move. After the
    // second bar comes the outdated 300,200 that was fed in, then the correction to 260,170 from
    // the moved window.
    EXPECT_EQ(run.journal, "move 300,200 | | move 300,200 move 260,170 ") << run.errors;
}

TEST_F(Application, AltEnterReachesNoScreenAndTheNextFrameSwitchesWithoutDrawing) {
    const GameRun run = RunGame("", [](ScriptedGame& game, int frame) {
        if (frame == 1) Engine::Window::SetScreen(new NotingScreen(game.journal), false);
        if (frame == 2) {
            game.journal << "mode " << (appIsFullscreen() & 1) << " ";
            game.OnInput(WM_KEYDOWN, VK_RETURN, KF_ALTDOWN_BIT);
            // A plain key in the same frame shows that keys still reach the screen; it appears as
            // key 65, while the Enter before it leaves no note.
            game.OnInput(WM_KEYDOWN, 'A', 0);
            game.journal << "| ";
        }
        game.Frame();
        if (frame == 3) game.journal << "mode " << (appIsFullscreen() & 1) << " ";
        return frame == 4;
    });
    EXPECT_EQ(run.exitCode, 0);
    // No "drawn" follows the bar for frame 2, which is the frame without drawing. The next one
    // belongs to frame 3, after which the mode reads 1.
    EXPECT_EQ(run.journal, "drawn mode 0 key 65 | drawn mode 1 drawn ") << run.errors;
}

TEST_F(Application, MaximisingRequestsFullScreenOnlyWhenWindowed) {
    GameContext game;
    // This test runs in the test process without appMain, so it has to provide the root window
    // itself.
    RootWindow = new UIWnd;
    const int flags = appState().videoFlags;
    for (const int word : {0, 1}) {
        SCOPED_TRACE(word);
        appState().videoFlags = word;
        // Cleared for each case, so a request left by the windowed case cannot pass for one in the
        // full-screen case.
        FullscreenToggleRequested = false;
        game.OnInput(kInputNotification, kNotifyMaximised, 0);
        EXPECT_EQ(FullscreenToggleRequested, word == 0);
    }
    // The flags, the request and the root window are globals of the test process and must be put
    // back for later tests.
    appState().videoFlags = flags;
    FullscreenToggleRequested = false;
    delete RootWindow;
    RootWindow = nullptr;
}

// The error log of the test program, below its cache folder.
std::string ErrorLog() {
    std::string text;
    // XDG_CACHE_HOME must be set, since its value is used without a check. The texts of all the
    // logs found are joined, whichever run wrote them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("XDG_CACHE_HOME")))
        if (entry.path().filename() == "gerr.log") text += test::ReadFile(entry.path());
    return text;
}

TEST_F(Application, TheCursorOptionOffInstallsTheArrowAndKeepsTheLastGameCursor) {
    const GameRun run = RunGame("", [](ScriptedGame& game, int) {
        // The offscreen driver makes no cursors: stand-ins are records without a system cursor.
        alignas(void*) static unsigned char records[2][64] = {};
        const auto main = reinterpret_cast<platform::CursorHandle>(records[0]);
        const auto main2 = reinterpret_cast<platform::CursorHandle>(records[1]);
        Game::SetCursor(main);
        game.journal << (platform::GetCursor() == main ? "game " : "other ");
        GetCurrentProfile()->SetCustomCursor(false);
        // With the option off, this second cursor must be neither shown nor remembered: the arrow
        // is installed and the first cursor stays the last custom one.
        Game::SetCursor(main2);
        game.journal << (platform::GetCursor() == Game::DefaultCursor ? "arrow " : "other ")
                     << (Game::LastCustomCursor == main ? "kept " : "lost ");
        // A picture that cannot be read gives no cursor, and installing none shows the arrow.
        GetCurrentProfile()->SetCustomCursor(true);
        platform::CursorHandle missing = appLoadCursorImage("res/images/interface/no_such_cursor.png", 0, 0);
        Game::SetCursor(missing);
        game.journal << (missing == nullptr && platform::GetCursor() == platform::ArrowCursor() ? "arrow"
                                                                                                : "other");
        Game::LastCustomCursor = nullptr;
        return true;
    });
    EXPECT_EQ(run.journal, "game arrow kept arrow") << run.errors;
    EXPECT_NE(ErrorLog().find("no_such_cursor.png"), std::string::npos);
}

TEST_F(Application, AfterAQuitInputIsIgnoredAndOneMoreFrameReleasesSoundsAndEnds) {
    const GameRun run = RunGame("", [](ScriptedGame& game, int frame) {
        if (frame < 2) return game.Frame();
        // Serves only as a distinct address to use as a key in the table of delayed releases; its
        // value is never read.
        static float lastCount = 0.0f;
        sSound* fake = reinterpret_cast<sSound*>(&lastCount);
        GetDelayedSoundReleases()[fake] = 10.0f;
        // This is the quit: a null screen removes the root window. The two inputs that follow must
        // then pass without effect.
        Engine::Window::SetScreen(nullptr, true);
        game.OnInput(WM_KEYDOWN, 'A', 0);
        game.OnInput(WM_MOUSEMOVE, 0, 0);
        const bool ended = game.Frame();
        // The entry started at 10, so a smaller value shows that the frame after the quit still
        // counted the releases down.
        const float left = GetDelayedSoundReleases()[fake];
        game.journal << (RootWindow == nullptr ? "no root " : "root ") << (ended ? "ended " : "running ")
                     << (left < 10.0f ? "counted" : "not counted");
        GetDelayedSoundReleases()[fake] = 1e9f;  // never released: the sound is no sound
        return true;
    });
    EXPECT_EQ(run.journal, "no root ended counted") << run.errors;
}

TEST_F(Application, TheWindowShowsTheGamesIcon) {
    const GameRun run = RunGame("", [](ScriptedGame& game, int) {
        // Noted on the first frame without running it, so the icon must come from the start-up.
        game.journal << (appState().window.bigIcon != nullptr ? "icon" : "none");
        return true;
    });
    EXPECT_EQ(run.journal, "icon") << run.errors;
}

TEST(LogicalScreen, IsWideOnlyOnADesktopOfAtLeast1366Pixels) {
    const struct {
        int desktop, logical;
    } cases[] = {{0, 1024}, {1024, 1024}, {1280, 1024}, {1365, 1024}, {1366, 1366}, {1920, 1366}};
    for (const auto& c : cases) EXPECT_EQ(LogicalScreenWidthFor(c.desktop), c.logical) << c.desktop;
}

TEST_F(Application, StartsWithTheStoredProfileAndKeepsTheListAtExit) {
    for (const char* name : {"ANNA", "BOB", "CARL"}) ProfileManager::Add(name);
    ProfileManager::Select(2);
    ProfileManager::Save();
    // Both volumes are exact binary fractions, so they print as 0.125 and 0.25 without rounding.
    WriteProfileFile("CARL", "name=CARL\nmusic=0.125\nsound=0.25\n");
    ShutdownProfiles();
    ProfileManager::currentIndex = -1;
    const GameRun run = RunGame("", [](ScriptedGame& game, int frame) {
        game.Frame();
        if (frame == 2) game.journal << GetCurrentProfile()->id_ << " " << Audio();
        return frame == 2;
    });
    EXPECT_EQ(run.journal, "CARL 0.125/0.25/quiet") << run.errors;
    // Read after the child has ended, so this is the list as the program left it, with its lines
    // ending in CR LF.
    const std::string list = test::ReadFile(test::UserDataFolder() / "profgame.ini");
    for (const char* line : {"count=3", "profile_0=ANNA", "profile_2=CARL", "current=2"})
        EXPECT_NE(list.find(std::string(line) + "\r\n"), std::string::npos) << line << " in\n" << list;
}

}  // namespace
