// A click on a building slot: the option under the pointer is built there at once, or the hints
// show what its price lacks.
#include "engine/core/log/crash_report.h"
#include "src/engine/particle_system.h"
#include "src/engine/sound_actor.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/building_slot.h"
#include "src/level/game_screen.h"

void GameScreen::ClickSlot() {
    if (slotOptionAvailable_ != -1) {
        BuildOnSlot(hovered_->UniqueName);
    } else if (slotOptionUnderPointer_ != -1) {
        HintShortage(slotChooseBox_->GetSlotCost(hovered_->UniqueName, slotOptionUnderPointer_));
    }
}

void GameScreen::BuildOnSlot(const std::string& slotName) {
    // The replacement ends the slot's hover, which drops the option: it is kept here.
    const int option = slotOptionAvailable_;
    Game::GridObject* element = slotChooseBox_->GetSlotElement(slotName, option);
    if (element == nullptr) appAssertionFailed("go != nullptr", "GameScreen_OnLMouseButtonDown", __LINE__);
    const Game::GameResources cost = slotChooseBox_->GetSlotCost(slotName, option);
    // Once the slot hover has ended no variant names the building any more.
    if (chosenVariant_ == std::string(1, static_cast<char>(0xFF))) return;
    if (!CanAfford(cost) || GetFreeWorkerCount() == 0) return;

    auto* slot = mflect::object_as<Game::BuildingSlot>(slotChooseBox_->GetOwner(slotName));
    if (slot == nullptr) return;
    Game::GridObject* built = ReplaceObjectDelayed(slot, element, chosenVariant_, 0.0f);
    if (built == nullptr) return;
    chosenSlotOption_[slotName] = option;
    lastClicked_ = built;
    if (auto* effect = mflect::object_as<Engine::ParticleSystem>(built->FindChild("SetFX", false))) {
        effect->SetVisible(true);
        if (!effect->IsLoaded()) effect->Load();
        effect->Restart();
    }
    if (auto* sound = mflect::object_as<Engine::SoundActor>(built->FindChild("Set", false))) sound->Play();
    if (auto* building = mflect::object_as<Game::Building>(built)) {
        const Deku2D::Vector2& at = building->GetPosition();
        building->slotPosition_ = at;
        building->SetPosition({at.x + building->StartOffset.x, at.y + building->StartOffset.y});
        building->BagOffset = slot->BagOffset;
    }
    slotChooseBox_->SetOwner(slotName, nullptr);
    // The price paid is the one the chooser showed.
    built->SetResources("Requires", cost);
    OnLMouseButtonDown(ScreenPointOf(*built), true, "", false);
    AddBuildingsAmount(element->TemplateName, -1);
}
