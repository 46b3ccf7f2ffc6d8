// The program run headless as it runs (appMain on the offscreen driver, in a child process) on
// a fresh user folder: past the splash and the loading screen the first-profile box takes a
// typed name and Ok, the greeting shows it, pushed SDL events hover and press the menu's
// buttons, "SelectProfile" opens the profile selection with the new player current and its Ok
// closes it, and "Exit" answered with Yes saves the profile list and ends the program; frames
// are read back through the screenshot service.
#include "src/shell/main_menu_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/events/screenshot_base_task.h"
#include "engine/core/events/screenshot_task_queue.h"
#include "engine/platform/window/sdl_window.h"
#include "src/engine/button.h"
#include "src/engine/window.h"
#include "src/engine/window_with_edit.h"
#include "src/shell/game_context.h"
#include "src/shell/select_profile_screen.h"
#include "tests/support/headless.h"
#include "tests/support/pushed_events.h"
#include "tests/support/sample_game_folder.h"

namespace {

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new test::SampleGameFolder);

// Keeps the logical screen of the frame it is handed.
class FrameCapture : public QZEngine::AppX::CScreenshotBaseTask {
public:
    FrameCapture() { captureFlag_ = 1; }
    void Begin() override {}
    void TakeResult(bool success, int width, int height, int, const uint8_t* pixels,
                    size_t byteCount) override {
        if (!success) return;
        width_ = width;
        height_ = height;
        pixels_.assign(pixels, pixels + byteCount);
    }
    void End() override {}
    // 0xRRGGBB of a logical position, or 1 << 24 when nothing was captured there.
    uint32_t Rgb(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1u << 24;
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// The game, with a script that pushes input before some frames and notes what the frames show.
class ScriptedGame : public GameContext {
public:
    bool OnFrame() override {
        if (++frame_ > kLastFrame) {
            journal_ << "still running\n";
            return true;
        }
        auto* queue = QZEngine::AppX::CScreenshotTaskQueue::GetInstance();
        queue->Push(std::make_unique<FrameCapture>());
        const bool done = GameContext::OnFrame();
        std::unique_ptr<QZEngine::CTask> task = queue->Pop();
        if (!done) Step(static_cast<FrameCapture&>(*task));
        return done;
    }

    std::ostringstream journal_;

private:
    // The places of the menu's buttons Start, SelectProfile and Exit in main-menu.json.
    static constexpr int kMenuX = 402, kStartY = 260, kProfilesY = 340, kExitY = 580;
    // The centre of a menu button placed at (x, y) of the 1024-pixel design area.
    static int X(int designX) { return designX + (VirtualScreenWidth - 1024) / 2 + 110; }
    static int Y(int designY) { return designY + 24; }
    Engine::Window* Screen() const {
        return RootWindow != nullptr && RootWindow->GetChildCount() > 0
                   ? static_cast<Engine::Window*>(RootWindow->GetChild(0))
                   : nullptr;
    }
    // The face of the button's picture, left of its label.
    uint32_t Face(const FrameCapture& frame, int designX, int designY) const {
        return frame.Rgb(X(designX) - 100, Y(designY) - 16);
    }
    void Note(const std::string& what, uint32_t rgb) {
        journal_ << what << " " << std::hex << rgb << std::dec << "\n";
    }
    // The script's frames count from the frame that first shows the menu.
    void Step(const FrameCapture& frame) {
        if (shownAt_ == 0 && dynamic_cast<MainMenuScreen*>(Screen()) != nullptr) shownAt_ = frame_;
        if (shownAt_ == 0) return;
        switch (frame_ - shownAt_) {
            case 3:
                // The first-profile box of a fresh user folder is up over the menu.
                journal_ << "boxes " << Screen()->GetChildWindowCount() << "\n";
                Text("ab");
                Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
                Text("c");
                break;
            case 5: {
                auto* box = static_cast<Engine::WindowWithEdit*>(Screen()->GetChildWindow(0));
                journal_ << "name " << box->GetEdit()->GetText() << "\n";
                Click(X(282), Y(440));
                break;
            }
            case 7:
                journal_ << "boxes " << Screen()->GetChildWindowCount() << "\n";
                journal_ << Screen()->GetButton("GreetsText")->GetText() << "\n";
                break;
            case 40:
                // The menu's fade-in from black is over.
                Note("normal", Face(frame, kMenuX, kStartY));
                Motion(X(kMenuX), Y(kStartY));
                break;
            case 42:
                Note("hover", Face(frame, kMenuX, kStartY));
                Button(SDL_MOUSEBUTTONDOWN, X(kMenuX), Y(kStartY));
                break;
            case 44:
                // Released off the button: no click.
                Note("press", Face(frame, kMenuX, kStartY));
                Motion(X(kMenuX), Y(640));
                Button(SDL_MOUSEBUTTONUP, X(kMenuX), Y(640));
                break;
            case 46:
                Click(X(kMenuX), Y(kProfilesY));
                break;
            case 48: {
                // The profile selection, the new player's slot selected; its Ok closes it.
                auto* selection = dynamic_cast<SelectProfileScreen*>(Screen()->GetChildWindow(0));
                Engine::Button* slot = selection ? selection->GetButton("s_0") : nullptr;
                journal_ << "selection " << (slot && slot->IsVisible() ? slot->GetText() : "none") << "\n";
                Click(X(542), Y(560));
                break;
            }
            case 50:
                journal_ << "boxes " << Screen()->GetChildWindowCount() << "\n";
                journal_ << Screen()->GetButton("GreetsText")->GetText() << "\n";
                Click(X(kMenuX), Y(kExitY));
                break;
            case 52:
                // The exit question, answered Yes.
                journal_ << "boxes " << Screen()->GetChildWindowCount() << "\n";
                Click(X(272), Y(500));
                break;
            default:
                break;
        }
    }
    static uint32_t WindowId() { return SDL_GetWindowID(platform::SdlWindowOf(appState().window.handle)); }
    static void Motion(int x, int y) { test::PushMotion(WindowId(), x, y); }
    static void Button(uint32_t type, int x, int y) {
        test::PushButton(WindowId(), type, SDL_BUTTON_LEFT, x, y);
    }
    static void Click(int x, int y) {
        Motion(x, y);
        Button(SDL_MOUSEBUTTONDOWN, x, y);
        Button(SDL_MOUSEBUTTONUP, x, y);
    }
    static void Text(const char* utf8) { test::PushText(WindowId(), utf8); }
    static void Key(SDL_Keycode sym, SDL_Scancode scancode) {
        for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) test::PushKey(WindowId(), type, scancode, sym);
    }

    // The splash and the loading screen come first: about 11 s of frames.
    static constexpr int kLastFrame = 3000;
    int frame_ = 0;
    int shownAt_ = 0;
};

TEST(MainMenuScreen, OnAFreshFolderTheFirstProfileIsNamedTheButtonsRespondAndExitWithYesSavesTheList) {
    const std::string journalPath = (std::filesystem::current_path() / "journal.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        ScriptedGame game;
        appQZEngineInit(QZENGINE_VERSION, &game);
        const int result = appMain(nullptr, nullptr, "", 1, nullptr);
        std::ofstream(journalPath) << game.journal_.str();
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::ReadFile(journalPath),
              "boxes 1\nname AC\nboxes 0\nWelcome, AC\nnormal 806040\nhover c09050\npress 503820\n"
              "selection AC\nboxes 0\nWelcome, AC\nboxes 1\n");
    const std::string list =
        test::ReadFile(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Wayforge/profgame.ini");
    EXPECT_NE(list.find("profile_0=AC"), std::string::npos) << list;
}

}  // namespace
