// The HUD under the pointer: the hover hints of the stock, the clock bar and the two buttons,
// the "Destroy" toggle and the in-game menu.
#include "src/engine/button.h"
#include "src/engine/utils/sound_effect.h"
#include "src/level/current_level.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/cursors.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

namespace Game {

namespace {

constexpr float kResourceTooltipDrop = 34.0f;
constexpr float kClockTooltipDrop = 15.0f;

// The look of a pressed button without a press in progress.
void ShowPressed(Engine::Button& button) {
    button.SetHovered(true);
    button.OnPointerDown(false);
    button.SetPressed(false);
}

}  // namespace

// For a piece at (100, 20) of size (40, 30) and a drop of 15 the point is (120, 50): half the size
// is added on both axes, the drop only to y.
Deku2D::Vector2 HUD::BelowCentre(Engine::TransformActor& piece, float drop) {
    return {piece.GetPosition().x + piece.GetSize().x * 0.5f,
            piece.GetPosition().y + piece.GetSize().y * 0.5f + drop};
}

// The same tooltip also carries the stock hints, so whatever the last hint left in it is cleared
// before the new title goes in.
void HUD::ShowHint(const std::string& key, const Deku2D::Vector2& position) {
    hudTooltip_->Clear();
    hudTooltip_->SetBackgroundKind(Tooltip::kEmptyBackground);
    hudTooltip_->SetTitle(key);
    hudTooltip_->ShowAt(position);
    hudTooltip_->FadeIn();
}

// The menu button is told of enter or leave on every move, before the early returns below. After
// that the first hit wins: a stock group, then the clock bar, and only a miss on both fades the
// tooltip out.
void HUD::OnMouseMoved(const Deku2D::Vector2& position) {
    if (!built_) return;
    menuButton_->HitTest(position) ? menuButton_->OnPointerEnter() : menuButton_->OnPointerLeave();
    for (int i = 0; i < kResources; ++i) {
        Engine::TransformActor* group = resourceGroups_[i];
        if (!group->HitTest(position)) continue;
        if (resourceTooltipFiller_) resourceTooltipFiller_(hudTooltip_, i);
        hudTooltip_->FadeIn();
        hudTooltip_->SetVisible(true);
        hudTooltip_->ShowAt(BelowCentre(*group, kResourceTooltipDrop));
        hudTooltip_->Layout();
        return;
    }
    // The level at index 0 and the RELAX mode get no clock hint; there the pointer over the bar
    // counts as a miss.
    if (CurrentLevelIndex > 0 && timeBarBack_->HitTest(position) &&
        GetCurrentProfile()->mode != EGameMode::RELAX) {
        ShowHint("TOOLTIP_TIMEBAR", BelowCentre(*timeBarBack_, kClockTooltipDrop));
        return;
    }
    hudTooltip_->FadeOut();
}

void HUD::ReleaseHover() {
    if (!built_) return;
    if (hudTooltip_->IsVisible()) hudTooltip_->FadeOut();
    menuButton_->OnPointerLeave();
    if (destroyButton_ != nullptr) destroyButton_->OnPointerLeave();
    // A slot may lack its button or icon, and one with a hidden icon is passed over.
    for (const BonusSlot& slot : bonusSlots_)
        if (slot.button != nullptr && slot.icon != nullptr && slot.icon->IsVisible())
            slot.button->OnPointerLeave();
}

void HUD::OnDestroyClick(Engine::Button* button) {
    ShowPressed(*button);
    const bool wasOn = GameScreen::demolitionMode_;
    // The event carries the state being switched to, "1" for on, but goes out before the flag
    // flips, so a handler that reads demolitionMode_ during the call still sees the old value.
    TutorialManager::GetInstance().OnEvent({"DestroyBtnPressed", wasOn ? "0" : "1"});
    GameScreen::demolitionMode_ = !wasOn;
    // The refresh comes after the flip, so it runs with the new mode in force.
    if (auto* level = dynamic_cast<GameScreen*>(GetParentWindow())) level->RefreshBuildingIcons();
    if (GameScreen::demolitionMode_) {
        Game::SetCursor(CursorBomb);
        return;
    }
    ShowPressed(*destroyButton_);
    Game::SetCursor(CursorMain4);
}

void HUD::HoldDestroyPressed(Engine::Button& button) {
    if (GameScreen::demolitionMode_) button.SetState("PRESS", nullptr);
}

void HUD::OpenInGameMenu() {
    paused_ = true;
    auto* level = dynamic_cast<GameScreen*>(GetParentWindow());
    // Under a parent that is no GameScreen only the HUD pauses and no menu is shown, though the
    // sound still plays.
    if (level != nullptr) {
        level->paused_ = true;
        level->SetCometsPaused(true);
    }
    Engine::Utils::PlaySoundEffect("res/sounds/m_scroll.ogg");
    if (level != nullptr) level->ShowChildWindow("InGameMenu");
    if (Engine::Button* destroy = GetButton("Destroy")) destroy->SetEnabled(false);
}

// This undoes only the disabling done in OpenInGameMenu; both paused_ flags stay as they are.
void HUD::EnableDestroyButton() {
    if (Engine::Button* destroy = GetButton("Destroy")) destroy->SetEnabled(true);
}

}  // namespace Game
