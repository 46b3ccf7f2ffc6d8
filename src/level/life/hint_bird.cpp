// The hint bird: a building at the highest level the profile has unlocked sends it to the
// mail with the next level of its kind; perched there it raises the profile once, then leaves.
#include "engine/core/log/crash_report.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/bird.h"
#include "src/grid/objects/camp.h"
#include "src/level/buildings/building_kinds.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

void GameScreen::OfferBirdUpgrade(Game::Building* building) {
    if (building == nullptr) appFatalErrorAt("building != nullptr", __FILE__, __LINE__);
    const std::string& kind = building->TemplateName;
    if (Game::BuildingKindFromName(kind) == -1) return;
    const int level = static_cast<int>(building->Level);
    if (level < GetUnlockedBuildingLevel(kind) || level >= GetBuildingLevelLimit(kind)) return;
    birdOffers_.emplace(kind, level + 1);
    // Without mail the bird has no perch, and a bird sent nowhere would stand idle on the map.
    if (bird_ == nullptr || mail_ == nullptr) return;
    bird_->offerKind_ = kind;
    bird_->offerLevel_ = level + 1;
    bird_->SetTarget(mail_);
}

void GameScreen::UpdateHintBird(float dt) {
    if (bird_ == nullptr) return;
    if (bird_->GetState() == Game::Bird::kPerched) {
        if (birdArmed_) {
            bird_->Update(dt);
            ApplyBirdUpgrade(bird_->GetOffer().first);
            RefreshBuildingIcons();
            birdArmed_ = false;
        }
        if (birdPerchClock_ > birdPerchTime_) {
            if (mail_ != nullptr) {
                if (auto* sound = Engine::Utils::FindNamed<Engine::SoundActor>(*mail_, "BirdSound"))
                    sound->Stop();
            }
            bird_->SetTarget(nullptr);
            hintTooltip_->FadeOut();
            birdArmed_ = true;
            birdPerchClock_ = 0.0f;
        } else {
            birdPerchClock_ += dt;
        }
    }
    bird_->Update(dt);
}

void GameScreen::ApplyBirdUpgrade(const std::string& kind) {
    const int buildingIndex = Game::BuildingKindFromName(kind);
    if (buildingIndex == -1) appFatalErrorAt("buildingIndex != -1", __FILE__, __LINE__);
    if (levelNumber_ != -1) {
        if (CheatsEnabled && MapAllLevelsOpen) {
            upgradedPastLimit_[kind] = true;
        } else {
            for (int level = levelNumber_; level < LEVEL_COUNT; ++level)
                ++profile_->GetLevelRecord(level)->u[buildingIndex];
        }
    }
    if (camp_ != nullptr) camp_->SetSelectable(true);
    for (Game::Building* building : buildings_) {
        if (!building->IsAHouseKind || building->TemplateName != kind) continue;
        // Made anew from the raised level: the upgrade terms and the icon flags.
        UpdateBuildingInfo(building);
        building->SetSelectable(true);
    }
}
