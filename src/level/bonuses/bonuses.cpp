// The timed bonuses: what each one changes while it runs, its ratio and duration by the level's
// buildings, and the bag amount shown on the HUD.
#include <string>

#include "src/engine/actor.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"

// Static, so one value serves every GameScreen; 1 is the value while no bonus runs.
float GameScreen::bootsFactor_ = 1.0f;
float GameScreen::axeFactor_ = 1.0f;
float GameScreen::hammerFactor_ = 1.0f;

namespace {

constexpr int kScorePerBonus = 20;
constexpr int kFrozenFillFrame = 3;
// A shoemaker's house of a level the settings have no record for.
constexpr float kOtherBootsRatio = 1.0f;
constexpr float kOtherBootsDuration = 10.0f;

}  // namespace

// The value reaches only the workers in units_ at the time of the call. The member pointer lets
// one loop serve the run, build and chop factors.
void GameScreen::SetWorkerFactors(float Game::Workman::*factor, float value) {
    for (Game::Workman* worker : units_) worker->*factor = value;
}

// Without a grid or a shoemaker's house the level counts as 1. A house of a level outside 1 to 3
// gives null, and both callers then use their fallback constants. The pointer leads into
// gameSettings_, so the caller must not free it.
const Game::BootsBonusSettings* GameScreen::BootsRecord() const {
    unsigned level = 1;
    if (grid_ != nullptr) {
        Engine::Actor* shoemaker = grid_->FindChildIf(
            [](Engine::Actor* actor) {
                auto* building = mflect::object_as<Game::Building>(actor);
                return building != nullptr && building->TemplateName == "ShoemakerHouse";
            },
            false);
        // The search accepted only a Building, so this cast needs no check of its own.
        if (shoemaker != nullptr) level = static_cast<Game::Building*>(shoemaker)->Level;
    }
    const Game::BonusSettings& settings = gameSettings_.BonusSettings;
    switch (level) {
        case 1:
            return &settings.BootsLvl1;
        case 2:
            return &settings.BootsLvl2;
        case 3:
            return &settings.BootsLvl3;
        default:
            return nullptr;
    }
}

float GameScreen::GetBootsRatio() const {
    const Game::BootsBonusSettings* record = BootsRecord();
    return record != nullptr ? record->Ratio : kOtherBootsRatio;
}

float GameScreen::GetBootsDuration() const {
    const Game::BootsBonusSettings* record = BootsRecord();
    return record != nullptr ? record->Duration : kOtherBootsDuration;
}

float GameScreen::GetBagAmount() const {
    float storehouseRatio = 0.0f;
    if (storehouse_ != nullptr) {
        // A storehouse at level 0 is rated by secondLevel_ instead; a level outside 1 to 3 adds
        // nothing.
        const int level =
            storehouse_->Level != 0 ? static_cast<int>(storehouse_->Level) : storehouse_->secondLevel_;
        const Game::StorehouseRatios& ratios = gameSettings_.StorehouseRatios;
        if (level == 1) storehouseRatio = ratios.Lvl1;
        if (level == 2) storehouseRatio = ratios.Lvl2;
        if (level == 3) storehouseRatio = ratios.Lvl3;
    }
    return bagAmount_ + storehouseRatio;
}

void GameScreen::ShowBagAmount() {
    // The cast drops the fraction: a bag of 1 with a storehouse ratio of 0.5 shows "+1", and a
    // total of 0.5 clears the text.
    const int whole = static_cast<int>(GetBagAmount());
    hud_->SetBagBonusText(whole != 0 ? "+" + std::to_string(whole) : std::string());
}

// The score and the first sound come even for a null object or an unknown name; only the effect
// depends on the name.
void GameScreen::StartBonus(Game::GridObject* bonus) {
    score_ += kScorePerBonus;
    Engine::Utils::PlaySoundEffect("res/sounds/a_bonus_up.ogg");
    const Game::BonusSettings& settings = gameSettings_.BonusSettings;
    const std::string name = bonus != nullptr ? bonus->GetName() : std::string();
    if (name == "Boots") {
        // The ratio is read once, at the start, and kept in the static factor besides being given
        // to the workers.
        bootsFactor_ = GetBootsRatio();
        Engine::Utils::PlaySoundEffect("res/sounds/p_acceleration.ogg");
        SetWorkerFactors(&Game::Workman::runSpeedFactor_, bootsFactor_);
    } else if (name == "Clock") {
        Engine::Utils::PlaySoundEffect("res/sounds/a_clock.ogg");
        Engine::Utils::PlaySoundEffect("res/sounds/a_timebar_frost.ogg");
        // The frozen state is held both here and in the HUD, so the two must change together.
        // EndBonus clears this flag and leaves the HUD's side to EndClockBonus.
        clockFrozen_ = true;
        hud_->frozen_ = true;
        hud_->timeBarFill_->SetFrame(kFrozenFillFrame);
        hud_->timeBarFill_->RebuildMesh();
    } else if (name == "Hammer") {
        hammerFactor_ = settings.HammerLvl1.Ratio;
        SetWorkerFactors(&Game::Workman::buildSpeedFactor_, hammerFactor_);
    } else if (name == "Axe") {
        axeFactor_ = settings.AxeLvl1.Ratio;
        SetWorkerFactors(&Game::Workman::chopSpeedFactor_, axeFactor_);
    } else if (name == "Bag") {
        // Assigned, not added: a second bag does not stack on the first.
        bagAmount_ = settings.Bag.Ratio;
        ShowBagAmount();
    }
}

// OnBonusPickupDone calls this while the object still lives, since its name decides what to undo.
// Each factor returns to a fixed neutral value, so no earlier value has to be remembered.
void GameScreen::EndBonus(Game::GridObject* bonus) {
    if (bonus == nullptr) return;
    Engine::Utils::PlaySoundEffect("res/sounds/a_bonus_end.ogg");
    const std::string name = bonus->GetName();
    if (name == "Boots") {
        bootsFactor_ = 1.0f;
        SetWorkerFactors(&Game::Workman::runSpeedFactor_, 1.0f);
    } else if (name == "Clock") {
        clockFrozen_ = false;
        hud_->EndClockBonus(timeRemaining_, timeRed_);
    } else if (name == "Bag") {
        // Must come before ShowBagAmount, which computes the total anew; a storehouse's share
        // stays on the HUD.
        bagAmount_ = 0.0f;
        ShowBagAmount();
    } else if (name == "Hammer") {
        hammerFactor_ = 1.0f;
        SetWorkerFactors(&Game::Workman::buildSpeedFactor_, 1.0f);
    } else if (name == "Axe") {
        axeFactor_ = 1.0f;
        SetWorkerFactors(&Game::Workman::chopSpeedFactor_, 1.0f);
    }
}
