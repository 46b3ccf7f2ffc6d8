// A finished work turns its target into the next form of its template: the new object takes
// the old one's place in every list through ReleaseObject, an upgrade scores by the levels it
// rose, and the new object is filed, set up and told to show its change.
#include <string>

#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/event_object.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/buildings/building_kinds.h"
#include "src/level/game_screen.h"

namespace {

// Replaces a finished target in an order that matters: the covered roads and the old level are
// read first, then the new object is created, and only after ReleaseObject has moved the
// references is it scored, filed and announced. The old object is still read after that, for its
// offsets and for the tasks, so it has to outlive ReleaseObject. hovered_ points at the old object
// while the hover is ended and at the new one before the mouse position is evaluated again. A null
// result means that the target had no next form.
constexpr int kOneLevelUpgrade = 30;

}  // namespace

Game::GridObject* GameScreen::TransformTarget(Game::GridObject* target) {
    ShowBypassRoadsUnder(target);
    auto* targetBuilding = mflect::object_as<Game::Building>(target);
    // A target that is no building counts as level 0, so a new building of level 1 is a rise of 1.
    const int oldLevel = targetBuilding != nullptr ? static_cast<int>(targetBuilding->Level) : 0;
    hovered_ = target;
    OnHoverLeave();
    Game::GridObject* next = target->TransformTo({});
    autoPickupsHalted_ = false;
    if (next == nullptr) return nullptr;
    ReleaseObject(target, next);

    auto* building = mflect::object_as<Game::Building>(next);
    if (building != nullptr && targetBuilding != nullptr) {
        // CompleteSlotWork stores slotPosition_ only when the building is first placed, so each
        // later form has to inherit it.
        building->BagOffset = targetBuilding->BagOffset;
        building->slotPosition_ = targetBuilding->slotPosition_;
    }
    ScoreUpgrade(oldLevel, building != nullptr ? static_cast<int>(building->Level) : 0);
    RefreshBuildingIcons();
    // Bonus buildings get an empty callback, so their timeout produces nothing here.
    if (Game::IsBonusBuildingKind(next->GetTemplateName()))
        next->SetTimeoutCallback([](Game::GridObject*) {});
    else
        next->SetTimeoutCallback([this](Game::GridObject* object) { ProduceAtBuilding(object); });
    if (next->GetTemplateName() == "Boatstation") next->SetLinkCallback([](Game::GridObject*) {});
    if (building != nullptr) FileTransformedBuilding(building);
    if (auto* obstacle = mflect::object_as<Game::Obstacle>(next)) obstacles_.push_back(obstacle);
    SetupMarket(next);
    hovered_ = next;
    OnMouseMoved(GetMousePosition());
    FireScriptEvent("replace");
    if (!next->GetScript().empty() && event_ != nullptr) {
        // The event has to carry its name before the script runs.
        event_->SetName("action");
        RunScript(next->GetScript());
    }
    next->SetState(targetBuilding != nullptr ? "CHANGE|RESET" : "CHANGE", nullptr);
    // Tasks may name the old form, so the old object is checked and not its successor.
    CheckTasks(target);
    return next;
}

// Has to run while the object still occupies its cells. A road is shown again only if exactly one
// object shares its cells, the one about to change; with a second object on it the road is left as
// it is.
void GameScreen::ShowBypassRoadsUnder(Game::GridObject* object) {
    for (Game::GridObject* sharing : grid_->GetObjectsSharingCells(*object)) {
        auto* road = mflect::object_as<Game::BypassRoad>(sharing);
        if (road != nullptr && road->shown_ && grid_->GetObjectsSharingCells(*road).size() == 1)
            road->SetVisible(true);
    }
}

void GameScreen::ScoreUpgrade(int oldLevel, int newLevel) {
    const Game::ScoreRulesSettings& rules = gameSettings_.ScoreRulesSettings;
    const int byLevels[] = {rules.UpgradeBuildingLevel1, rules.UpgradeBuildingLevel2,
                            rules.UpgradeBuildingLevel3, rules.UpgradeBuildingLevel4};
    // A rise of 1 scores the fixed 30, and rises of 2 to 5 use entries 0 to 3: from level 1 to 4
    // the rise is 3 and UpgradeBuildingLevel2 is added. No rise, a drop or more than 5 levels
    // score nothing, which also keeps the index inside the array.
    const int rise = newLevel - oldLevel;
    if (rise == 1)
        score_ += kOneLevelUpgrade;
    else if (rise >= 2 && rise <= 5)
        score_ += byLevels[rise - 2];
}

void GameScreen::FileTransformedBuilding(Game::Building* building) {
    const std::string kind = building->GetTemplateName();
    const int level = static_cast<int>(building->Level);
    if (building->IsAHouseKind && level == GetBuildingLevelLimit(kind)) building->SetSelectable(false);
    if (kind == "Tavern") {
        tavern_ = building;
        tavernReady_ = 1;
    }
    // A boat station's boats are named by its UniqueName from the fifth character on.
    const std::string name = building->GetUniqueName();
    // A UniqueName of "abcd12" gives "12"; one of four characters or fewer gives an empty number,
    // and the boat steps are skipped.
    const std::string boatNumber = name.size() >= 5 ? name.substr(4) : std::string();
    if (kind == "Boatstation_baloon") {
        // At 0 DispatchToHovered lets camp workers take a balloon route.
        workerAvailability_ = 0;
        ShowBalloonOf(building);
    } else if (kind == "Boatstation" && !boatNumber.empty()) {
        SetBoatVisible(boatNumber, true);
    }
    buildings_.push_back(building);
    if (building->IsAHouseKind) {
        UpdateBuildingInfo(building);
        // Market and Tavern stay selectable at the unlocked level, but the limit tested at the top
        // applies to them too if they are houses.
        if (level == GetUnlockedBuildingLevel(kind) && kind != "Market" && kind != "Tavern")
            building->SetSelectable(false);
    }
    if (kind != "Boatstation" || boatNumber.empty()) return;
    // For the number "12" this looks for "boat_120". The icon is switched off while that boat is
    // hidden or linked to a worker; if no such boat exists, it is left alone.
    Game::GridObject* boat = FindBoat("boat_" + boatNumber + "0");
    if (boat != nullptr && (!boat->IsVisible() || boat->GetLinkedUnit() != nullptr))
        building->SetIconEnabled(false);
}
