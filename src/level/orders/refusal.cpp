// A refused order: its reason in the hover tooltip, next to the hovered object.
#include "src/level/game_screen.h"
#include "src/widgets/tooltip.h"

namespace {

constexpr uint32_t kTooltipText = 0xFF3A1000;

}  // namespace

void GameScreen::ShowRefusal(const std::string& text, int style) {
    hoverTooltip_->Clear();
    hoverTooltip_->AddText(text, Engine::Color::FromArgb(kTooltipText));
    if (hovered_ != nullptr) hoverTooltip_->PlaceNear(hovered_);
    hoverTooltip_->SetStyle(style);
    hoverTooltip_->FadeIn();
}
