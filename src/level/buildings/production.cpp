// Producers: the building's count-down makes its product on its spot, the tavern hires, and an
// empty bush grows back; the bonus altar runs a round over every ordinary producer.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bush.h"
#include "src/grid/template_path.h"
#include "src/level/game_screen.h"

namespace {

constexpr const char* kTemplateFolder = "res/json/Levels/templates/";
constexpr const char* kBonusNames[] = {"Boots", "Clock", "Bag", "Hammer", "Axe"};
// Producers whose products the production round leaves to their own bonus rules.
constexpr const char* kRoundSkips[] = {"Tavern", "ShoemakerHouse", "BagHouse", "Workshop", "Blacksmith"};
constexpr Deku2D::Vector2 kProductCorner = {8.0f, 8.0f};

bool IsOneOf(const std::string& name, const auto& names) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

// The product's reference: a child of the producer's own template, or "template/child".
std::string ProductReference(const Game::Building& building, const std::string& variant) {
    // For a "Farm" building, the variant "2" means child "2" of Farm.json, while "Camp/1" means
    // child "1" of Camp.json. More than one slash fails the assertion.
    const std::vector<std::string> parts = Engine::Utils::Split(variant, '/');
    if (parts.size() == 1)
        return Game::TemplatePath(kTemplateFolder, building.TemplateName + ".json", parts[0]);
    if (parts.size() == 2) return Game::TemplatePath(kTemplateFolder, parts[0] + ".json", parts[1]);
    appAssertionFailed("false", __FILE__, __LINE__);
}

// Returns a product that belongs to the caller until it is put into the grid, or null when the
// reference is empty or gives no grid object.
Game::GridObject* LoadProduct(const std::string& reference) {
    if (reference.empty()) return nullptr;
    std::string error;
    Engine::Actor* actor = Engine::Utils::LoadActor(reference, true, &error);
    auto* product = mflect::object_as<Game::GridObject>(actor);
    if (product == nullptr) {
        // An actor that loaded but is no grid object has no other owner, so it is deleted before
        // null is returned.
        delete actor;
        logPrintf("No product from \"%s\": %s\n", reference.c_str(),
                  error.empty() ? "no grid object" : error.c_str());
    }
    return product;
}

// The product's place: on the building's spot, centred on the production point, when the spot
// is a sprite; else at the production point itself.
Deku2D::Vector2 ProductPosition(Game::Building& building) {
    const Deku2D::Vector2& at = building.Position;
    // The spot stands among the visual parts.
    auto* spot = mflect::object_as<Engine::SpriteActor>(building.FindChild("Spot", true));
    if (spot == nullptr)
        return {at.x + building.ProductionPoint.x - kProductCorner.x,
                at.y + building.ProductionPoint.y - kProductCorner.y};
    // For a building at (300, 200) with the production point (40, 30) and a spot of 20 by 10, the
    // spot moves to (30, 25). The product then gets (300 + 30 + 10 - 8, 200 + 25 + 5 - 8) = (332,
    // 222), the same place as without a spot.
    const Deku2D::Vector2 half = {spot->Size.x / 2.0f, spot->Size.y / 2.0f};
    spot->Position = {building.ProductionPoint.x - half.x, building.ProductionPoint.y - half.y};
    return {at.x + spot->Position.x + half.x - kProductCorner.x,
            at.y + spot->Position.y + half.y - kProductCorner.y};
}

}  // namespace

// The tavern hires, a building named "Built" makes its product, and a bush grows back. The
// count-down is reset at the end, which the tavern and a building without a variant do not reach
// because they return earlier.
void GameScreen::ProduceAtBuilding(Game::GridObject* object) {
    if (auto* building = mflect::object_as<Game::Building>(object)) {
        if (building->TemplateName == "Tavern") {
            // Workers free at the camp and the storehouse count as well. Only when all three
            // counts add up to zero does the tavern wait, marked by tavernWaiting_.
            if (GetFreeWorkerCount() + campFreeWorkers_ + storehouseFreeWorkers_ == 0)
                tavernWaiting_ = true;
            else
                SendWorkerToTavern();
            return;
        }
        const std::vector<std::string> nameParts = Engine::Utils::Split(building->Name, '_');
        if (!nameParts.empty() && nameParts[0] == "Built") {
            const std::string variant = building->ProductionTemplateVariant;
            if (variant == "nothing" || variant.empty()) return;
            PlaceProduct(*building, ProductReference(*building, variant));
        }
    } else if (mflect::object_as<Game::Bush>(object) != nullptr) {
        GrowBushBack(object);
    }
    // The pointer has not moved, but what lies under it may have changed, so the hover is worked
    // out again at the same point.
    OnMouseMoved(GetMousePosition());
    object->timeoutElapsed_ = 0.0f;
}

void GameScreen::PlaceProduct(Game::Building& building, const std::string& reference) {
    Game::GridObject* product = LoadProduct(reference);
    // Nothing has been changed yet, so after a failed load the building has no waiting product and
    // its count-down is not paused.
    if (product == nullptr) return;
    product->OnPlaced();
    product->drawIndex_ = building.drawIndex_ + 1;
    // A bonus sends two events, a general one and one that carries the bonus's name.
    if (IsOneOf(product->Name, kBonusNames)) {
        tutorial_->OnEvent({"BonusGenerated", ""});
        tutorial_->OnEvent({"ConcreteBonusGenerated", product->Name});
    }
    // This pair is the only link from a building to its waiting product here; GetProductsOf,
    // RestoreMadeState and ProduceEverywhere all rely on it.
    productions_.emplace_back(&building, product);
    product->DrawGrid = debugDraw_;
    product->DrawHitBoxes = debugDraw_;
    // The product carries the amounts itself, and GetWaitingProduct reads them from it rather than
    // from the building.
    product->SetResources("Produces", building.GetResources("Produces"));
    product->Position = ProductPosition(building);
    grid_->InsertChild(product, 0);
    // The pause keeps the count-down from making a second product while this one waits.
    building.timeoutPaused_ = true;
    product->SetState("", nullptr);
    building.SetState("MADE", nullptr);
}

void GameScreen::GrowBushBack(Game::GridObject* bush) {
    Game::GridObject* grown = bush->TransformTo(nullptr);
    // If the transformation gives nothing, the bush is not released and no script event is sent.
    if (grown == nullptr) return;
    // References to the old bush are handed over to the grown one before the script event, so a
    // script does not meet the old object.
    ReleaseObject(bush, grown);
    grown->pulseSpeed_ = 3.0f;
    grown->pulseLimit_ = 3;
    grown->StartPulse();
    FireScriptEvent("replace");
    SetupMarket(grown);
    grown->SetState("CHANGE", nullptr);
}

void GameScreen::ProduceEverywhere() {
    // Walked as a copy, since producing can run tutorial events that may change buildings_.
    const std::vector<Game::Building*> buildings = buildings_;
    for (Game::Building* building : buildings) {
        if (!building->GetTimeoutCallback() || !building->IsAHouseKind ||
            IsOneOf(building->TemplateName, kRoundSkips))
            continue;
        // A building whose product still waits is passed over, so the round never adds a second
        // product to it.
        const bool producing = std::any_of(productions_.begin(), productions_.end(),
                                           [building](const auto& pair) { return pair.first == building; });
        if (producing) continue;
        ProduceAtBuilding(building);
        // This has to follow ProduceAtBuilding, because PlaceProduct sets the plain MADE state and
        // would otherwise overwrite this one.
        building->SetState("MADE|BonusProduction", nullptr);
    }
}
