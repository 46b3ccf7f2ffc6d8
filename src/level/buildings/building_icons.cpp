// The small icons above the buildings and the marks the click handler puts on objects: the
// offers a house's icon shows, whether a building place can be reached, the check mark, the
// pulse hints, resource drops and the boats of a crossing.
#include <algorithm>
#include <bit>

#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/sprite_actors.h"
#include "src/grid/grid.h"
#include "src/grid/level_screen_templates.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

namespace {

constexpr int kCheckFrame = 0;
constexpr int kUpgradeFrame = 4;
constexpr int kDemolitionFrame = 5;
constexpr int kTavernFrame = 6;
constexpr int kMarketFrame = 7;
constexpr int kNoOfferFrame = 8;
// The hints pass over an entry whose distance is this or more.
constexpr int kUnreachable = 1000;

// The defaults describe a hidden, disabled icon, which is what a house gets when none of the cases
// in RefreshHouseIcon applies.
struct IconLook {
    int frame = kNoOfferFrame;
    bool enabled = false;
    bool visible = false;
};

Game::GridObject* FindByUniqueName(const std::vector<Game::GridObject*>& objects, const std::string& name) {
    const auto found = std::find_if(objects.begin(), objects.end(), [&](const Game::GridObject* object) {
        return object->UniqueName == name;
    });
    return found != objects.end() ? *found : nullptr;
}

// The drop of the resources: a bag for several kinds, else the kind's own.
const char* DropTemplate(const Game::GameResources& resources) {
    // Each comparison adds 0 or 1, so the sum counts kinds, not amounts: 5 food and 2 wood make 2
    // and give the bag, while 5 food alone makes 1.
    const int kinds = (resources.Food > 0) + (resources.Wood > 0) + (resources.Stones > 0) +
                      (resources.Money > 0) + (resources.Bombs > 0);
    if (kinds == 0) return nullptr;
    if (kinds > 1) return Game::kKitBagTemplate;
    if (resources.Bombs > 0) return Game::kBombsDropTemplate;
    if (resources.Food > 0) return Game::kFoodDropTemplate;
    if (resources.Wood > 0) return Game::kWoodDropTemplate;
    if (resources.Money > 0) return Game::kGoldDropTemplate;
    // Exactly one kind is positive here and the other four are ruled out, so it is stones.
    return Game::kStoneDropTemplate;
}

}  // namespace

void GameScreen::RefreshBuildingIcons() {
    ++buildingIconRefreshes_;
    // The walk goes over a copy, so a change to buildings_ on the way cannot invalidate it.
    for (Game::Building* building : std::vector<Game::Building*>(buildings_)) {
        // MarkObject sets the override on an object with an icon; skipping it here keeps this
        // refresh from changing that icon.
        if (building->HasIconOverride()) continue;
        if (building->IsAHouseKind) {
            // The key must be built just as UpdateBuildingInfo builds it. A house with no flags
            // recorded yet keeps its icon as it is.
            const auto flags = buildingIconFlags_.find(building->TemplateName + building->UniqueName);
            if (flags != buildingIconFlags_.end()) RefreshHouseIcon(building, flags->second);
            continue;
        }
        // For other buildings the price decides whether the icon is enabled, and the path decides
        // whether icon and button are seen at all.
        building->SetIconEnabled(CanAffordRequires(building));
        const bool reachable = CanReachFromCampOrStorehouse(building);
        for (Engine::Actor* part : {static_cast<Engine::Actor*>(building->GetIcon()),
                                    static_cast<Engine::Actor*>(building->GetButton())})
            if (part != nullptr) part->PropagateVisibility(reachable);
    }
}

// The flags come from UpdateBuildingInfo: 1 can be upgraded, 2 gives a refund, 4 is a tavern, 8 is
// a market. Several may be set at once.
void GameScreen::RefreshHouseIcon(Game::Building* building, int flags) {
    if (flags == 0) {
        building->SetIconVisible(false);
        return;
    }
    const bool demolition = (flags & 2) != 0 && demolitionMode_;
    const bool affordable = CanAffordRequires(building);
    const bool tavern = building->TemplateName == "Tavern";
    IconLook look;
    // True when the house has a single offer. With flags 2 outside demolition mode no case applies
    // and the icon stays hidden; flags 3 (upgrade and refund) go to the later chain, which shows
    // demolition in that mode and the upgrade otherwise.
    if (std::popcount(static_cast<unsigned>(flags & 15)) == 1) {
        if (demolition) {
            bool enabled = true;
            if (tavern) enabled = tavernReady_ == 0;
            // The click's own rule: a station only while its boat is moored and free.
            if (building->TemplateName == "Boatstation") enabled = BoatStationReady(*building);
            look = {kDemolitionFrame, enabled, true};
        } else if ((flags & 1) != 0) {
            look = {kUpgradeFrame, affordable, true};
        } else if (tavern) {
            // A tavern needs both the price and a nonzero tavernReady_; lacking either, its icon
            // is still shown, but disabled.
            look = {kTavernFrame, affordable && tavernReady_ != 0, true};
        }
    } else if (demolition) {
        look = {kDemolitionFrame, true, true};
    } else if (tavern) {
        look = {kTavernFrame, affordable && tavernReady_ != 0, true};
    } else if (building->TemplateName == "Market") {
        look = {kMarketFrame, affordable, true};
    } else if ((flags & 1) != 0 || (flags & 2) != 0) {
        look = {kUpgradeFrame, affordable, true};
    }
    building->SetIconFrame(look.frame);
    building->SetIconEnabled(look.enabled);
    building->SetIconVisible(look.visible);
}

bool GameScreen::CanReachFromCampOrStorehouse(Game::GridObject* object) {
    // A boat that carries a worker blocks no search; each takes its worker back afterwards.
    std::vector<std::pair<Game::GridObject*, Game::Workman*>> links;
    for (Game::GridObject* boat : boats_) {
        if (boat->GetLinkedUnit() == nullptr) continue;
        links.emplace_back(boat, boat->GetLinkedUnit());
        boat->SetLinkedUnit(nullptr);
    }
    // The storehouse is tried only when the camp is absent or finds no path; with neither building
    // the answer is false.
    bool reachable = camp_ != nullptr && FindPathToObjectKept(camp_->GetEntranceCell(), object);
    if (!reachable && storehouse_ != nullptr)
        reachable = FindPathToObjectKept(storehouse_->GetEntranceCell(), object);
    // No return may come between the unlinking and this loop, or the boats would lose their
    // workers.
    for (auto& [boat, worker] : links) boat->SetLinkedUnit(worker);
    return reachable;
}

void GameScreen::RefreshBuildPlaces() {
    // Without a camp there is no cell to search from.
    if (camp_ == nullptr) return;
    for (Game::Obstacle* obstacle : obstacles_) FindPathToObjectKept(camp_->GetEntranceCell(), obstacle);
}

// An object with an icon only gets the override; the others get a check mark picture added to
// their visual.
void GameScreen::MarkObject(Game::GridObject* object) {
    if (object->GetIcon() != nullptr) {
        object->SetIconOverride(true);
        return;
    }
    Engine::Actor* visual = object->GetVisual();
    // "_CheckMark" is the added picture and "CheckMark" the template's place for it. Finding the
    // first means the object is already marked, so a repeated call adds no second one.
    if (visual == nullptr || visual->FindChild("_CheckMark", false) != nullptr) return;
    Engine::SpriteActor* mark = Engine::Utils::CreateSpriteActor("IMAGE_II_RES_CHECK", kCheckFrame);
    mark->SetName("_CheckMark");
    auto* place = static_cast<Engine::TransformActor*>(
        mflect::object_cast(visual->FindChild("CheckMark", false), Engine::TransformActor::StaticTypeInfo()));
    if (place != nullptr) {
        mark->SetPosition(place->GetPosition());
    } else {
        // Half the mark's size is taken off to centre it: a centre at x 100 and a mark 40 wide
        // give x 80.
        const Deku2D::Vector2 centre = object->GetBaseCenter();
        mark->SetPosition({centre.x - mark->GetSize().x / 2.0f, centre.y - mark->GetSize().y / 2.0f});
    }
    // Child 0 is drawn last: the mark stands in front of the object's own pictures.
    visual->InsertChild(mark, 0);
}

namespace {

void StartHintPulse(Game::GridObject* object) {
    object->pulseSpeed_ = 2.0f;
    object->pulseLimit_ = 3;
    object->StartPulse();
}

}  // namespace

// Takes the first full bush in list order that is near enough; if there is none, nothing pulses.
void GameScreen::HintBush() {
    const auto bush = std::find_if(bushes_.begin(), bushes_.end(), [](const DistanceEntry& entry) {
        return entry.object->GetName() == "BushFull" && entry.distance < kUnreachable;
    });
    if (bush != bushes_.end()) StartHintPulse(bush->object);
}

void GameScreen::HintTree() {
    const auto tree = std::find_if(trees_.begin(), trees_.end(), [](const DistanceEntry& entry) {
        // Any tree not yet cut will do, whatever its other name.
        return entry.object->GetName() != "cutofftree" && entry.distance < kUnreachable;
    });
    if (tree != trees_.end()) StartHintPulse(tree->object);
}

// Gives null when no count is positive or the template makes no grid object, so the caller must
// test the result.
Game::GridObject* GameScreen::CreateResourceDrop(const Game::GameResources& resources) {
    const char* path = DropTemplate(resources);
    if (path == nullptr) return nullptr;
    Engine::Actor* loaded = Engine::Utils::LoadActor(path, true);
    auto* drop =
        static_cast<Game::GridObject*>(mflect::object_cast(loaded, Game::GridObject::StaticTypeInfo()));
    if (drop == nullptr) {
        logPrintf("GameScreen: \"%s\" makes no resource drop", path);
        // The loaded actor is of another type and would leak if it were not deleted here.
        delete loaded;
        return nullptr;
    }
    drop->SetResources("Produces", resources);
    drop->DrawGrid = false;
    return drop;
}

// Hiding covers the boats at both ends, but showing brings back only the one at end 0. For suffix
// "a" these are "boat_a0" and "boat_a1", with the flag "flag_0a".
void GameScreen::SetBoatVisible(const std::string& suffix, bool visible) {
    if (Game::GridObject* boat = FindBoat("boat_" + suffix + "0")) boat->SetVisible(visible);
    if (!visible)
        if (Game::GridObject* boat = FindBoat("boat_" + suffix + "1")) boat->SetVisible(false);
    Game::GridObject* flag = FindBoatFlag("flag_0" + suffix);
    if (flag == nullptr) return;
    flag->SetVisible(visible);
    if (auto* base = Engine::Utils::FindNamed<Engine::SpriteActor>(*flag, "Base")) base->StartAnimation();
}

Game::GridObject* GameScreen::FindBoat(const std::string& uniqueName) const {
    return FindByUniqueName(boats_, uniqueName);
}

Game::GridObject* GameScreen::FindBoatFlag(const std::string& uniqueName) const {
    return FindByUniqueName(boatFlags_, uniqueName);
}
