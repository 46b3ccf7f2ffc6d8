// Keys and mouse buttons that reach the level screen: the click, the end of the demolition mode,
// Shift for the debug commands and Esc for the in-game menu.
#include <algorithm>

#include "src/engine/button.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kShift = 16;
constexpr int kEscape = 27;

}  // namespace

void GameScreen::OnKeyPressed(int key) {
    if (state_ == Idle) return;
    if (key == kLeftButton && !levelOver_) {
        OnPlayersLeftClick(GetMousePosition());
    } else if (key == kRightButton && !levelOver_) {
        if (demolitionMode_)
            EndDemolitionMode();
        else
            OnLMouseButtonDown(GetMousePosition(), false, "", true);
    } else if (key == kShift) {
        shiftDown_ = true;
    }
    if (CheatsEnabled && shiftDown_) RunDebugCommand(key);
}

void GameScreen::OnPlayersLeftClick(Deku2D::Vector2 point) {
    // The demolition mode is the player's pointer: the orders the level gives in the player's
    // stead come through the click routine and stay orders whatever the pointer is set to.
    if (demolitionMode_) {
        DemolishHovered(point);
        return;
    }
    // A bag waiting for its pick-up is ordered as the pick-up orders it, so a click on a bag
    // whose tooltip offers a worker sends one.
    const bool waitingBag = hovered_ != nullptr && std::find(autoPickups_.begin(), autoPickups_.end(),
                                                             hovered_) != autoPickups_.end();
    if (waitingBag)
        OrderKitBag(hovered_, point);
    else
        OnLMouseButtonDown(point, false, "", false);
}

void GameScreen::OnKeyReleased(int key) {
    if (key == kShift) {
        shiftDown_ = false;
    } else if (key == kEscape) {
        if (!demolitionMode_) {
            if (hud_ != nullptr) hud_->OpenInGameMenu();
            return;
        }
        // The cursor stays until the next hover sets it.
        demolitionMode_ = false;
        ReleaseDestroyButton();
    }
}

void GameScreen::EndDemolitionMode() {
    Game::SetCursor(Game::CursorMain4);
    ReleaseDestroyButton();
    demolitionMode_ = false;
    RefreshBuildingIcons();
}

void GameScreen::ReleaseDestroyButton() {
    Engine::Button* button = hud_ != nullptr ? hud_->destroyButton_ : nullptr;
    if (button == nullptr) return;
    button->SetPressed(false);
    button->SetHovered(false);
    button->SetState("NORMAL", nullptr);
}
