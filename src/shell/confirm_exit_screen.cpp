/*
 * Fills the question box from its layout and connects its answers. The question goes on the button
 * "Label_5" and the caption replaces the text below the button "Text", so the layout must have
 * both.
 */
#include "src/shell/confirm_exit_screen.h"

#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/shell/box_layout.h"

namespace {

constexpr const char* kLayout = "res/json/interface/confirm-exit.json";
constexpr int kEsc = 27;

}  // namespace

ConfirmExitScreen::ConfirmExitScreen(const std::string& textKey, OnYes onYes) {
    Engine::Actor* layout = LoadLayout(kLayout, false);
    GetRoot()->InsertChild(layout, 0);
    Engine::RequireLayoutObject<Engine::Button>(layout, kLayout, "Label_5")->SetText(Localize(textKey));
    BoxLayout::ReplaceCaption(Engine::RequireLayoutObject<Engine::Button>(layout, kLayout, "Text"), kLayout);
    Engine::Utils::PlaySoundEffect("res/sounds/m_scroll.ogg");
    // The handler keeps the action, so the caller's function object need not outlive the
    // constructor.
    SetClickHandler(
        "Yes", [this, onYes = std::move(onYes)](Engine::Button* button) { OnYesClicked(button, onYes); });
    SetClickHandler("No", [this](Engine::Button*) { Close(); });
}

void ConfirmExitScreen::OnKeyPressed(int key) {
    if (key == kEsc) Close();
}

void ConfirmExitScreen::OnYesClicked(Engine::Button* button, const OnYes& onYes) {
    // Comes before the action, since the box may be gone once onYes returns.
    Close();
    onYes(button);
}
