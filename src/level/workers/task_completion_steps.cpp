// The steps of a finished work that depend on the kind of target: a collected product, bonus
// objects and altars, building slots and bonus buildings, keys and doors, secrets, and the
// bookkeeping of a building once the work on it is done.
#include <algorithm>
#include <string>

#include "engine/core/log/log.h"
#include "src/engine/localize.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/widgets/tooltip.h"

namespace {

// Applies the effects that differ by what was worked on. CompleteWork calls the steps in a fixed
// order: the collected product, bonus or altar, slot or bonus building, key or door, and, after
// the target has changed form, the secret and the building's bookkeeping. Targets are mostly told
// apart by their template or object name. What the steps store in camp_, tavern_ and
// balloonRoutes_ is read again when later orders are dispatched, so these fields have to point at
// the current buildings.
constexpr int kJoy = 20;
constexpr float kSecretIdleSeconds = 1.5f;
constexpr Engine::Color kSecretTextColour{58, 16, 0, 255};
constexpr Engine::Color kSecretResourceColour{0, 0, 0, 255};
constexpr float kBootsWithoutShoemaker = 10.0f;

// The boots last by the shoemaker's level.
float BootsDuration(const Game::BonusSettings& settings, int level) {
    switch (level) {
        case 1:
            return settings.BootsLvl1.Duration;
        case 2:
            return settings.BootsLvl2.Duration;
        case 3:
            return settings.BootsLvl3.Duration;
        default:
            // Any level outside 1 to 3, 0 included, falls back to 10.0.
            return kBootsWithoutShoemaker;
    }
}

}  // namespace

// productions_ is keyed by the producer, so the product is found by scanning the values. If there
// is no entry, the target was not a pending product and nothing happens.
void GameScreen::CollectProduct(Game::GridObject* target) {
    const auto entry = std::find_if(productions_.begin(), productions_.end(),
                                    [target](const auto& pair) { return pair.second == target; });
    if (entry == productions_.end()) return;
    Game::Building* producer = entry->first;
    // The mail building is paused after its delivery, while any other producer has its pause
    // lifted so that its timeout can run again.
    if (producer == mail_) {
        producer->timeoutPaused_ = true;
        mailDelivered_ = true;
    } else {
        producer->timeoutPaused_ = false;
    }
    // Erasing invalidates entry, which is why producer was copied out above.
    productions_.erase(entry);
    FinishBuilding(producer, false);
}

void GameScreen::CompleteBonusOrAltar(Game::GridObject* target) {
    const std::string templateName = target->GetTemplateName();
    if (templateName == "Bonus") {
        target->SetSelectable(false);
        target->Hoverable = false;
        // CompleteWork makes the same test of name and HUD to keep a clock handed over here from
        // being transformed or deleted, so the two conditions have to change together.
        if (target->GetName() == "Clock" && hud_ != nullptr) {
            const Game::BonusSettings& bonuses = gameSettings_.BonusSettings;
            hud_->FlyBonusIcon(bonuses.FlyTime, bonuses.Clock.Duration, target);
        }
        ForgetObject(target);
        return;
    }
    if (templateName != "Mana_altar" && templateName != "Bonus_altar") return;
    // An altar works once per activation: in any other state the finished work has no effect.
    if (!target->HasState("ACTIVE")) return;
    target->SetState("INACTIVE", nullptr);
    if (templateName == "Bonus_altar")
        ProduceEverywhere();
    else if (hud_ != nullptr)
        hud_->mana_ = hud_->manaFillTime_;
}

// Puts the chosen building in the slot's place. The hover is ended before the replacement and
// found anew afterwards, so that hovered_ does not go on pointing at the slot.
void GameScreen::CompleteSlotWork(Game::GridObject* slot) {
    const std::string name = slot->GetUniqueName();
    const auto choice = chosenSlotOption_.find(name);
    const Game::SlotChooseBox::SlotEntry entry =
        slotChooseBox_ != nullptr ? slotChooseBox_->FindEntry(name) : Game::SlotChooseBox::SlotEntry{};
    // The two lists are read with the same index, so the shorter one sets the limit: with 3
    // elements and 2 variants, options 0 and 1 pass and 2 is refused. Without a choose box the
    // entry is empty and every option is refused, which is why the box needs no null test further
    // down.
    if (choice == chosenSlotOption_.end() || choice->second < 0 ||
        choice->second >= static_cast<int>(std::min(entry.elements.size(), entry.variants.size()))) {
        logPrintf("GameScreen: no option was chosen for the slot \"%s\"", name.c_str());
        return;
    }
    const auto option = static_cast<size_t>(choice->second);
    OnHoverLeave();
    Game::GridObject* placed =
        ReplaceObjectDelayed(slot, entry.elements[option], entry.variants[option], 0.0f);
    if (placed == nullptr) return;
    hovered_ = placed;
    OnMouseMoved(GetMousePosition());
    autoPickupsHalted_ = false;
    auto* building = mflect::object_as<Game::Building>(placed);
    if (building == nullptr) return;
    if (building->GetTemplateName() == "Boatstation_baloon") {
        workerAvailability_ = 0;
        ShowBalloonOf(building);
    }
    // A building that starts at the level unlocked for its kind cannot be selected.
    if (static_cast<int>(building->Level) == GetUnlockedBuildingLevel(building->GetTemplateName()))
        building->SetSelectable(false);
    const Deku2D::Vector2 at = slot->GetPosition();
    // The slot's own position is kept next to the shifted one: a slot at (100, 200) with a
    // StartOffset of (-8, 12) stores (100, 200) and places the building at (92, 212).
    // TransformTarget hands slotPosition_ on to later forms.
    building->slotPosition_ = at;
    building->SetPosition({at.x + building->StartOffset.x, at.y + building->StartOffset.y});
    UpdateBuildingInfo(building);
    slotChooseBox_->Close(name);
}

// Only the boots go by the building's level; the bag, axe and hammer durations are the same at
// each level.
void GameScreen::AddBonusProducer(Game::Building* building) {
    if (hud_ == nullptr) return;
    const Game::BonusSettings& bonuses = gameSettings_.BonusSettings;
    const std::string kind = building->GetTemplateName();
    if (kind == "BagHouse")
        hud_->AddBonusButton("Bag", bonuses.Bag.Duration);
    else if (kind == "Workshop")
        hud_->AddBonusButton("Axe", bonuses.AxeLvl1.Duration);
    else if (kind == "ShoemakerHouse")
        hud_->AddBonusButton("Boots", BootsDuration(bonuses, static_cast<int>(building->Level)));
    else if (kind == "Blacksmith")
        hud_->AddBonusButton("Hammer", bonuses.HammerLvl1.Duration);
}

void GameScreen::TakeKeyOrOpenDoor(Game::GridObject* target) {
    const std::string name = target->GetName();
    if (name == "Key") {
        target->SetState("TAKE", nullptr);
        ++keysHeld_;
        // A key marks a single door, the first match in obstacles_; find_if may also find none,
        // and the key is counted all the same.
        const auto door = std::find_if(obstacles_.begin(), obstacles_.end(), [](Game::Obstacle* obstacle) {
            return obstacle->GetName() == "Door_close";
        });
        if (door != obstacles_.end()) (*door)->SetState("KEY_TAKEN", nullptr);
    } else if (name == "Door_close" || name == "Door_Close") {
        // Every door the key opens uses up one key.
        --keysHeld_;
    }
}

// True tells CompleteWork to stop there, so the worker gets no next order yet; that comes when the
// joy action ends and OnUnitTaskFinished calls DispatchUnit. False, when no drop could be made,
// lets the completion go on as for other targets.
bool GameScreen::RevealSecret(Game::Workman* unit, Game::GridObject* target) {
    // CompleteWork has already put the target's product into Carried; this copy feeds both the
    // drop and the tooltip.
    const Game::GameResources carried = unit->Carried();
    Game::GridObject* reward = CreateResourceDrop(carried);
    if (reward == nullptr) return false;
    reward->RenderOrder = 0;
    grid_->InsertChild(reward, 0);
    // The target may already be scheduled for deletion, so its position has to be read during this
    // call and the pointer not kept.
    reward->SetPosition(target->GetPosition());
    // The value has to equal kJoy in task_completion.cpp, which selects the completion by it.
    unit->SetAction(kJoy);
    unit->SetTarget(reward);
    unit->SetIdleDelay(kSecretIdleSeconds);
    reward->SetSelectable(false);
    if (hoverTooltip_ != nullptr) {
        hoverTooltip_->Clear();
        hoverTooltip_->SetStyle(3);
        hoverTooltip_->SetTitle(Localize("TOOLTIP_SECRET_TITLE"));
        hoverTooltip_->AddText(Localize("TOOLTIP_SECRET_TEXT"), kSecretTextColour);
        hoverTooltip_->AddRowBreak();
        hoverTooltip_->AddText("", kSecretTextColour);
        hoverTooltip_->AddRowBreak();
        carried.AddToTooltip(hoverTooltip_, kSecretResourceColour);
        hoverTooltip_->PlaceNear(unit);
        hoverTooltip_->FadeIn();
    }
    ++secretsFound_;
    return true;
}

void GameScreen::FinishBuildingAfterWork(Game::Building* building) {
    FinishBuilding(building, true);
    building->SetProgressVisible(false);
    // Tests for exactly Camp, not for a type derived from it, and so justifies the static_cast.
    // Each finished work on the camp adds one resting worker: 2 become 3.
    if (building->GetTypeInfo() == Game::Camp::StaticTypeInfo()) {
        camp_ = static_cast<Game::Camp*>(building);
        AddCampFreeWorkers(1);
    } else if (building->GetTemplateName() == "Boatstation_baloon") {
        const std::string name = building->GetUniqueName();
        building->SetName(name);
        // The index operator creates the route when the station is new, so its balloon pointer is
        // tested before use.
        BalloonRoute& route = balloonRoutes_[name];
        route.station = building;
        if (route.firstBalloon != nullptr) {
            const Deku2D::Vector2 at = building->GetPosition();
            // A station at (100, 200) gets its balloon at (105, 190).
            route.firstBalloon->SetPosition({at.x + 5.0f, at.y - 10.0f});
        }
        // Comes after the station and the balloon's position are stored, so the routes are built
        // from the new values.
        BuildBalloonRoutes();
    }
    RestoreMadeState(building);
    building->SetProgressVisible(false);
    if (building->GetTemplateName() == "Tavern") tavern_ = building;
    OfferBirdUpgrade(building);
}

void GameScreen::ShowBalloonOf(Game::GridObject* station) {
    // Uses find rather than the index operator, which would add an empty route for an unknown
    // station.
    const auto route = balloonRoutes_.find(station->GetUniqueName());
    if (route != balloonRoutes_.end() && route->second.firstBalloon != nullptr)
        route->second.firstBalloon->SetVisible(true);
}
