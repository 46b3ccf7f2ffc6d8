/*
 * Shows the defeat layout and connects its two buttons. A click passes its action to the parent
 * window and not to the box, so the box has to be opened as a child of the level screen.
 */
#include "src/shell/defeat_screen.h"

#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/transform_actor.h"
#include "src/shell/box_layout.h"
#include "src/shell/in_game_menu_screen.h"

namespace {

constexpr const char* kLayout = "res/json/interface/defeat.json";

}  // namespace

DefeatScreen::DefeatScreen() {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    // The caption's text actor lies below the button "DefeatText", which the layout must have.
    BoxLayout::ReplaceCaption(Engine::RequireLayoutObject<Engine::Button>(GetRoot(), kLayout, "DefeatText"),
                              kLayout);
    // On the level screen: the switch deletes it, and this box with it.
    SetClickHandler("Ok", [this](Engine::Button*) { GetParentWindow()->CloseWith(SwitchToMap); });
    SetClickHandler("Restart", [this](Engine::Button*) { GetParentWindow()->CloseWith(LevelRestart); });
}
