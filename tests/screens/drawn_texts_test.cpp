// Every screen of the shell opened as the program opens it, drawn on the offscreen OpenGL
// context: each text a player should see on it changes the frame's pixels, whatever path of the
// layout's drawing walk it stands on. A text counts as drawn when hiding it alone changes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/shell/comix_screen.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/defeat_screen.h"
#include "src/shell/enter_name_screen.h"
#include "src/shell/game_loading_screen.h"
#include "src/shell/in_game_menu_screen.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/level_refusal_screen.h"
#include "src/shell/level_start_screen.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/new_profile_screen.h"
#include "src/shell/options_screen.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "src/shell/scoreboard_screen.h"
#include "src/shell/select_mode_screen.h"
#include "src/shell/select_profile_screen.h"
#include "src/shell/stats_screen.h"
#include "src/shell/tutorial_manager.h"
#include "src/shell/tutorial_screen.h"
#include "src/shell/win_screen.h"
#include "src/shell/wrong_name_screen.h"
#include "tests/screens/built_map.h"
#include "tests/screens/drawn_screen_test.h"

namespace {

// A relative path, so the tests must run from the folder that holds res.
constexpr const char* kInterface = "res/json/interface/";

// The first layout also names the case in failure messages, so the list must not be empty. The
// function makes a new window on each call, for the harness to open.
struct ScreenCase {
    std::vector<std::string> layouts;  // the files below kInterface the screen opens
    std::function<Engine::Window*()> open;
};

// The record is filled in by hand, so the screen has a picture and a text without any tutorial
// being under way.
TutorialScreen* TutorialStep() {
    TutorialRecord step;
    step.image = "TUT_IMG_WELCOME";
    step.text = "TUT_0_1";
    return new TutorialScreen(step, nullptr);
}

// Default settings are enough to lay the screen out; the callback does nothing because no level is
// to start from here.
LevelStartScreen* Briefing() {
    const Game::LevelSettings settings;
    return new LevelStartScreen(0, settings, {300.0f, 100.0f}, settings.Avatar, [] {});
}

const std::vector<ScreenCase>& Cases() {
    // Built once, on the first call. The functions in it make no screen until they are called, so
    // the layout test can read the names without opening anything.
    static const std::vector<ScreenCase> cases = {
        {{"comix.json"}, [] { return new ComixScreen("start_0"); }},
        {{"confirm-exit.json"}, [] { return new ConfirmExitScreen("CONFIRM_EXIT_GAME", nullptr); }},
        {{"defeat.json"}, [] { return new DefeatScreen; }},
        {{"enter-name.json"}, [] { return new EnterNameScreen(nullptr); }},
        {{"game-loading.json"}, [] { return new GameLoadingScreen; }},
        {{"in-game-menu.json"}, [] { return new InGameMenuScreen; }},
        {{"level-loading.json"}, [] { return new LevelLoadingScreen("res/json/Levels/level1_01.json"); }},
        {{"level-refused.json"},
         [] {
             return new LevelRefusalScreen(Game::LevelRefusal{"level1_02.json", {"the level has no camp"}},
                                           {});
         }},
        {{"level-start.json"}, Briefing},
        {{"main-menu.json"}, [] { return new MainMenuScreen; }},
        {{"map.json", "top-buttons-map-global.json"}, test::NewBuiltMap},
        {{"new-profile.json"}, [] { return new NewProfileScreen(false, nullptr); }},
        {{"options.json"}, [] { return new OptionsScreen; }},
        {{"scoreboard.json"}, [] { return new Game::ScoreboardScreen; }},
        {{"select-mode.json"}, [] { return new SelectModeScreen; }},
        {{"select-profile.json"}, [] { return new SelectProfileScreen(nullptr); }},
        {{"stats.json"}, [] { return new StatsScreen(LevelResult{}); }},
        {{"tutorial.json"}, TutorialStep},
        {{"win.json"}, [] { return new WinScreen(nullptr); }},
        {{"wrong_name.json"}, [] { return new WrongNameScreen; }},
    };
    return cases;
}

// A hidden parent hides everything below it, so the walk goes up to the top and one invisible
// ancestor is enough for false.
bool ShownOnScreen(const Engine::Actor* actor) {
    for (; actor != nullptr; actor = actor->GetParent())
        if (!actor->IsVisible()) return false;
    return true;
}

// The texts of the window tree a player should see: shown, with a character that is not blank.
void CollectTexts(Engine::Actor* actor, std::vector<Engine::TextActor*>& texts) {
    actor->FindChildIf(
        [&](Engine::Actor* child) {
            // The search serves as a plain walk here: the predicate gathers the texts and answers
            // false each time, so no hit ends it early.
            auto* text = dynamic_cast<Engine::TextActor*>(child);
            // Blank texts are left out because hiding one changes no pixel, which would fail the
            // test below for no reason.
            if (text != nullptr && ShownOnScreen(text) &&
                text->GetDisplayText().find_first_not_of(" \t\n") != std::string::npos)
                texts.push_back(text);
            return false;
        },
        true);
}

// A window has two separate trees of actors, root and top, besides its child windows; leaving one
// out would let its texts go unchecked.
void CollectTexts(Engine::Window* window, std::vector<Engine::TextActor*>& texts) {
    CollectTexts(window->GetRoot(), texts);
    CollectTexts(window->GetTop(), texts);
    for (int i = 0; i < window->GetChildWindowCount(); ++i) CollectTexts(window->GetChildWindow(i), texts);
}

// Frame here hides the fixture's own and returns the raw bytes, so that two whole frames can be
// compared at once.
class DrawnTexts : public test::DrawnScreenTest {
protected:
    // The back buffer after one drawing pass of the window tree over black, with no update
    // before it.
    std::vector<uint8_t> Frame() {
        std::vector<uint8_t> pixels;
        int pitch = 0;
        // An empty result means that no frame could begin; the caller must test for it, since two
        // empty frames would compare as equal.
        if (!grBeginFrame()) return pixels;
        // Each pass starts from the same black, so nothing left by an earlier frame can hide or
        // fake a difference.
        grFillRect(0, 0, 1024, 768, 0xFF000000);
        RootWindow->Render();
        grEndScene();
        // Read between the end of the scene and the present, because the back buffer's content is
        // not dependable once it has been presented.
        EXPECT_EQ(grGetDevice()->ReadBackBuffer(pixels, &pitch), platform::gpu::Result::Ok);
        grPresent();
        return pixels;
    }
};

// Keeps the table complete: a new layout file fails here until some case names it, and without a
// case its texts would not be checked.
TEST_F(DrawnTexts, EveryLayoutIsOpenedByAScreenOfTheTable) {
    std::set<std::string> opened;
    for (const ScreenCase& screen : Cases()) opened.insert(screen.layouts.begin(), screen.layouts.end());
    for (const auto& entry : std::filesystem::directory_iterator(kInterface)) {
        if (entry.path().extension() == ".json") {
            EXPECT_TRUE(opened.count(entry.path().filename().string())) << entry.path();
        }
    }
}

// Opens each screen, draws it once as a reference, then hides its texts one at a time and expects
// every such frame to differ from the reference.
TEST_F(DrawnTexts, EveryShownTextOfEveryScreenIsDrawn) {
    size_t checked = 0;
    for (const ScreenCase& screen : Cases()) {
        SCOPED_TRACE(screen.layouts[0]);
        Engine::Window* shown = harness_->Open(screen.open());
        // Past the screens' fades and slides.
        harness_->Step(60);
        // A screen that closed or gave way to another during the steps would leave the pointer
        // unfit for the walk below.
        ASSERT_EQ(harness_->Screen(), shown) << "the screen is still open";
        std::vector<Engine::TextActor*> texts;
        CollectTexts(shown, texts);
        checked += texts.size();
        const std::vector<uint8_t> all = Frame();
        ASSERT_FALSE(all.empty());
        // The control for the comparisons below: if two passes differed by themselves, a
        // difference after hiding a text would prove nothing.
        EXPECT_TRUE(Frame() == all) << "two passes over one state draw alike";
        for (Engine::TextActor* text : texts) {
            text->SetVisible(false);
            // EXPECT lets the loop go on after a failure, so the text is shown again and the
            // remaining ones are still compared with a matching reference.
            EXPECT_TRUE(Frame() != all) << "\"" << text->GetDisplayText() << "\" is not drawn";
            text->SetVisible(true);
        }
    }
    // Guards against an empty pass: if the walk found no texts, the loop above would check nothing
    // and still succeed.
    EXPECT_GT(checked, 100u);
}

}  // namespace
