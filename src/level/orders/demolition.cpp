// The demolition mode's blast: a building becomes a crater that turns into its ruin, and its
// kit bag with the refund waits next to it for the automatic pick-up.
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/level_screen_templates.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/widgets/tooltip.h"

namespace {

// The crater that takes the building's place: a fisher and a boat station fall to the side.
const char* CraterReference(const Game::Building& building) {
    const std::string& kind = building.TemplateName;
    const std::string& name = building.GetName();
    if (kind == "Fisher")
        return name.find("right") != std::string::npos ? Game::kBuildingCraterLeftTemplate
                                                       : Game::kBuildingCraterRightTemplate;
    if (kind == "Boatstation" && name == "Built") return Game::kBuildingCraterLeftTemplate;
    if (kind == "Boatstation" && name == "Built_2") return Game::kBuildingCraterRightTemplate;
    return Game::kBuildingCraterTemplate;
}

// The bonus a producer puts on the HUD, "" for other kinds.
std::string BonusOf(const std::string& kind) {
    if (kind == "ShoemakerHouse") return "Boots";
    if (kind == "Workshop") return "Axe";
    if (kind == "Blacksmith") return "Hammer";
    if (kind == "BagHouse") return "Bag";
    return "";
}

// The object a reference names when it is a grid object; anything else is logged and freed.
Game::GridObject* LoadGridObject(const std::string& reference) {
    std::string error;
    Engine::Actor* actor = Engine::Utils::LoadActor(reference, true, &error);
    auto* object = mflect::object_as<Game::GridObject>(actor);
    if (object == nullptr) {
        logPrintf("GameScreen: %s makes no grid object%s%s", reference.c_str(), error.empty() ? "" : ": ",
                  error.c_str());
        delete actor;
    }
    return object;
}

std::string FromFifth(const std::string& text) {
    return text.size() > 4 ? text.substr(4) : "";
}

}  // namespace

bool GameScreen::BoatStationReady(const Game::Building& building) {
    if (building.TemplateName != "Boatstation") return true;
    // A station of a name too short to name a boat has none.
    if (building.UniqueName.size() < 5) return false;
    Game::GridObject* boat = FindBoat("boat_" + FromFifth(building.UniqueName) + "0");
    return boat != nullptr && boat->IsVisible() && boat->GetLinkedUnit() == nullptr;
}

void GameScreen::DemolishHovered(Deku2D::Vector2 point) {
    if (!hoverCanDemolish_) {
        if (hovered_ == nullptr) {
            EndDemolitionMode();
            return;
        }
        WriteRefusal(hovered_->Caption, {"TOOLTIP_CANT_DESTROY"}, 0);
        hoverTooltip_->FadeIn();
        return;
    }
    auto* building = mflect::object_as<Game::Building>(hovered_);
    // A boat that left since the hover allowed the blast costs nothing and sends no one home.
    if (building != nullptr && BoatStationReady(*building)) {
        DispatchWorkerOf(building);
        BlowUpBuilding(building);
        ShowCrossMark(point);
    }
    demolitionMode_ = false;
    ReleaseDestroyButton();
}

void GameScreen::BlowUpBuilding(Game::Building* building) {
    if (!BoatStationReady(*building)) return;
    Game::GridObject* crater = LoadGridObject(CraterReference(*building));
    if (crater == nullptr) return;
    Engine::Utils::PlaySoundEffect("res/sounds/explosion.ogg");
    tutorial_->OnEvent({"ObjectClick", building->UniqueName});

    // Where its slot stood; a building the level placed stands off that place by its StartOffset.
    const Deku2D::Vector2& at = building->GetPosition();
    const Deku2D::Vector2 slotPosition = building->slotPosition_.value_or(
        Deku2D::Vector2{at.x - building->StartOffset.x, at.y - building->StartOffset.y});
    if (Game::GridObject* bag = LoadGridObject(Game::kKitBagTemplate)) {
        // The refund and the product waiting at the building.
        bag->SetResources("Produces", building->RefundResources - GetWaitingProduct(building).Negated());
        bag->SetPosition({slotPosition.x + building->BagOffset.x, slotPosition.y + building->BagOffset.y});
        bag->DrawGrid = bag->DrawHitBoxes = false;
        bag->Caption = "KITBAG";
        // The name the slot's return is filed under, which the bag's collector hands on.
        bag->UniqueName = building->UniqueName;
        grid_->InsertChild(bag, 0);
        autoPickups_.push_back(bag);
    }

    RemoveProductsOf(building);
    if (storehouse_ != nullptr && building == storehouse_) OnStorehouseDestroyed();
    RemoveBuildingInfo(building);
    if (building->TemplateName == "Boatstation") SetBoatVisible(FromFifth(building->UniqueName), false);
    const std::string bonus = BonusOf(building->TemplateName);
    if (!bonus.empty()) hud_->RemoveBonus(bonus);
    if (building == tavern_) tavern_ = nullptr;

    const std::string kind = building->TemplateName;
    const std::string slotName = building->UniqueName;
    const Deku2D::Vector2 craterPosition{slotPosition.x + building->CraterOffset.x,
                                         slotPosition.y + building->CraterOffset.y};
    OnBuildingDestroyed(building);
    Game::GridObject* placed = ReplaceObjectDelayed(building, crater, "0", 0.0f);
    delete crater;
    AddBuildingsAmount(kind, 1);
    if (placed == nullptr) return;
    placed->SetPosition(craterPosition);
    placed->SetVisible(true);
    placed->ForEachChild(
        [](Engine::Actor* child) {
            child->SetVisible(true);
            return true;
        },
        true);
    Game::GridObject* ruin = placed->TransformTo([this] { FireScriptEvent("blow"); });
    if (ruin != nullptr) {
        ReleaseObject(placed, ruin);
        if (auto* obstacle = mflect::object_as<Game::Obstacle>(ruin)) obstacles_.push_back(obstacle);
    } else {
        ruin = placed;
    }
    ruin->SetState("MADE", nullptr);
    slotRestoreTargets_[slotName] = ruin;
}
