#include "src/shell/main_menu_screen.h"

#include "engine/core/log/log.h"
#include "src/engine/animation/pulse_glow.h"
#include "src/engine/button.h"
#include "src/engine/transform_actor.h"
#include "src/shell/cursors.h"
#include "src/shell/map_screen.h"
#include "src/shell/options_screen.h"
#include "src/shell/select_profile_screen.h"

namespace {

constexpr const char* kMenuLayout = "res/json/interface/main-menu.json";
constexpr const char* kMenuButtons[] = {"Start", "Exit", "Options", "SelectMode", "SelectProfile"};

void LogClick(Engine::Button* button) {
    logPrintf("Main menu: %s clicked", button->GetUniqueName().c_str());
}

}  // namespace

MainMenuScreen::MainMenuScreen() {
    GetRoot()->InsertChild(LoadLayout(kMenuLayout, false), GetRoot()->GetChildCount());
    Game::SetCursor(Game::CursorMain4);
    Engine::Utils::PulseGlow(this);
    for (const char* name : kMenuButtons) {
        SetHoverEnterHandler(name, [](Engine::Button*) { Game::SetCursor(Game::CursorMain); });
        SetHoverLeaveHandler(name, [](Engine::Button*) { Game::SetCursor(Game::CursorMain4); });
        SetClickHandler(name, LogClick);
    }
    SetClickHandler("Exit", [](Engine::Button* button) {
        LogClick(button);
        Engine::Window::SetScreen(nullptr, true);
    });
    SetClickHandler("Start", [this](Engine::Button* button) {
        LogClick(button);
        CloseWith([] { Engine::Window::SetScreen(new MapScreen, false); });
    });
    SetClickHandler("Options", [this](Engine::Button* button) {
        LogClick(button);
        AddChildWindow(new OptionsScreen);
    });
    SetClickHandler("SelectProfile", [this](Engine::Button* button) {
        LogClick(button);
        AddChildWindow(new SelectProfileScreen([] {}));
    });
}
