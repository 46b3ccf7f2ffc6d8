// The hint bird's landing on the mail: the matching house shows that it can be upgraded and
// the hint tooltip names the offer beside it.
#include <string>

#include "src/engine/localize.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/bird.h"
#include "src/grid/objects/building.h"
#include "src/level/game_screen.h"
#include "src/widgets/tooltip.h"

namespace {

constexpr uint32_t kOfferTextColour = 0xFF3A1000;
constexpr int kOfferStyle = 2;

}  // namespace

void GameScreen::OnBirdLanded() {
    if (mail_ != nullptr) {
        if (auto* sound = Engine::Utils::FindNamed<Engine::SoundActor>(*mail_, "BirdSound")) sound->Play();
    }
    const auto [kind, level] = bird_->GetOffer();
    birdTarget_ = nullptr;
    for (Game::Building* building : buildings_) {
        if (building->IsAHouseKind && building->TemplateName == kind) {
            birdTarget_ = building;
            break;
        }
    }
    // Offers come only from existing buildings; one gone since has nothing to point at, and
    // the tooltip stays hidden rather than stand beside an unrelated building.
    if (birdTarget_ == nullptr) return;
    birdTarget_->SetState(birdTarget_->GetState() + "|Upgradable", nullptr);
    const Engine::Color colour = Engine::Color::FromArgb(kOfferTextColour);
    hintTooltip_->Clear();
    hintTooltip_->AddText(Localize("UPGRADE_AVAILABLE") + Localize(birdTarget_->Caption), colour);
    hintTooltip_->AddRowBreak();
    hintTooltip_->AddText(Localize("UPGRADE_AVAILABLE_FOR") + std::to_string(level), colour);
    hintTooltip_->FadeIn();
    hintTooltip_->SetStyle(kOfferStyle);
    hintTooltip_->PlaceNear(birdTarget_);
}
