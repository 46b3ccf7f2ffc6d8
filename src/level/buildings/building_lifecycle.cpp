// What happens to the level's buildings over their life: the products waiting at producers, the
// end of building work, a bomb's destruction, replacement by another template, and the return
// of a demolished building's slot.
#include <algorithm>
#include <set>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/building_slot.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/template_path.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

namespace {

// Replacements of these kinds produce by their own orders, not by the time-out of the old form.
bool ProducesOnOrder(const std::string& templateName) {
    // These are the same four names as in Game::IsBonusBuildingKind, but a separate list: a kind
    // added to one is not added to the other.
    static const std::set<std::string> kKinds = {"ShoemakerHouse", "Workshop", "Blacksmith", "BagHouse"};
    return kKinds.count(templateName) != 0;
}

}  // namespace

// The result is a new vector, so a caller can walk it while productions_ changes. RemoveProductsOf
// relies on this.
std::vector<Game::GridObject*> GameScreen::GetProductsOf(Game::Building* building) const {
    std::vector<Game::GridObject*> products;
    for (const auto& [producer, product] : productions_)
        if (producer == building) products.push_back(product);
    return products;
}

// Answers with the resources of the first product listed for the building, or with an empty record
// when none waits.
Game::GameResources GameScreen::GetWaitingProduct(Game::Building* building) const {
    for (const auto& [producer, product] : productions_)
        if (producer == building) return product->GetResources("Produces");
    return {};
}

void GameScreen::RemoveProductsOf(Game::Building* building) {
    for (Game::GridObject* product : GetProductsOf(building)) DetachProduct(product);
    // The pairs go only after each product has been detached, because GetProductsOf finds the
    // products through them.
    std::erase_if(productions_, [building](const auto& pair) { return pair.first == building; });
}

void GameScreen::DetachProduct(Game::GridObject* product) {
    // A product that is no longer a child of the grid has already left it, so it is neither
    // released nor scheduled for deletion again.
    if (product->GetParent() != grid_) return;
    // The loop runs over a copy, since the click handled inside it may change units_.
    for (Game::Workman* worker : std::vector<Game::Workman*>(units_)) {
        if (worker->GetTarget() != product) continue;
        // hovered_ is set before the click is simulated, as OrderMarketTrade does too, so that the
        // handler finds the product under the pointer.
        hovered_ = product;
        OnLMouseButtonDown(ScreenPointOf(*product), false, "", false);
    }
    // It goes with its building: out of the grid at once, deleted once the grid's step is over.
    ReleaseObject(product, nullptr);
    product->ScheduleDelete();
    product->RemoveFromParent();
}

void GameScreen::FinishBuilding(Game::Building* building, bool keepState) {
    if (building == nullptr) appAssertionFailed("building != nullptr", __FILE__, __LINE__);
    // A paused count-down is left alone: PlaceProduct pauses it while a product waits, and a RESET
    // here would replace the MADE state that goes with it. Level 0 and keepState skip the reset as
    // well.
    if (!keepState && !building->timeoutPaused_ && building->Level != 0) building->SetState("RESET", nullptr);
    if (auto* spot = Engine::Utils::FindNamed<Engine::SpriteActor>(*building, "Spot")) {
        // Half the size is taken off to centre the spot on the production point. With the point at
        // (100, 60) and a spot of 40 by 20, its position becomes (80, 50).
        const Deku2D::Vector2 size = spot->GetSize();
        spot->SetPosition(
            {building->ProductionPoint.x - size.x / 2.0f, building->ProductionPoint.y - size.y / 2.0f});
    }
    if (building->TemplateName != "Tavern") return;
    // The caller must have stored the building in tavern_ before this call.
    if (building != tavern_) appAssertionFailed("building == tavern_", __FILE__, __LINE__);
    building->SetSelectable(true);
    building->timeoutPaused_ = true;
    // The tavern is reset even when keepState or a paused count-down skipped the reset above.
    building->SetState("RESET", nullptr);
    tavernReady_ = 1;
}

void GameScreen::RestoreMadeState(Game::Building* building) {
    // Only the part of the name before the first underscore counts, so "Built_2" passes just as
    // "Built" does.
    if (Engine::Utils::Split(building->GetName(), '_').front() != "Built") return;
    auto* camp = mflect::object_as<Game::Camp>(building);
    // This comes before the product test because a tavern must have its count-down paused even
    // when no product waits at it.
    if (camp != nullptr && camp->GetTransformTo() == "nothing" && camp->TemplateName == "Tavern")
        camp->timeoutPaused_ = true;
    if (GetProductsOf(building).empty()) return;
    // A paused count-down and the MADE state belong together while a product waits; PlaceProduct
    // sets the same pair when it makes one.
    building->timeoutPaused_ = true;
    building->SetState("MADE", nullptr);
}

void GameScreen::OnBuildingDestroyed(Game::Building* building) {
    // tavern_ is cleared only if it points to this very building, so the level does not keep a
    // pointer to a destroyed tavern.
    if (building->TemplateName == "Tavern" && tavern_ == building) tavern_ = nullptr;
    std::erase(buildings_, building);
    score_ += gameSettings_.ScoreRulesSettings.DestroyBuilding;
}

// Resolves the reference against the object's own template and removes the object at once, leaving
// the hover to ReleaseObject.
Game::GridObject* GameScreen::ReplaceObject(Game::GridObject* object, const std::string& reference) {
    return Replace(object, object, reference, 0.0f, false);
}

// The reference is resolved against templateOwner, which need not be in the grid: PutSlotInPlaceOf
// passes a loaded prototype. The delay postpones only the removal of the old object; the
// replacement is inserted during this call.
Game::GridObject* GameScreen::ReplaceObjectDelayed(Game::GridObject* object, Game::GridObject* templateOwner,
                                                   const std::string& reference, float delay) {
    return Replace(object, templateOwner, reference, delay, true);
}

// Returns the new object, or null with the old one still in place. The checks that can fail all
// come before the first change to the level, and a new check belongs among them.
Game::GridObject* GameScreen::Replace(Game::GridObject* object, Game::GridObject* templateOwner,
                                      const std::string& reference, float delay, bool delayed) {
    constexpr float kTimedRemovalThreshold = 0.1f;
    // The replacement is loaded before anything changes, so a reference that names nothing
    // leaves the old object, its lists and the hover as they were.
    const Game::ReplacementTemplate resolved =
        Game::ResolveReplacement(templateOwner->TemplateName, reference);
    std::string error;
    Engine::Actor* loaded =
        resolved.path.empty() ? nullptr : Engine::Utils::LoadActor(resolved.path, true, &error);
    auto* replacement = mflect::object_as<Game::GridObject>(loaded);
    Engine::Actor* parent = object->GetParent();
    // Either the template gave no grid object or the old object has no parent to take the
    // replacement. The loaded actor is not in any tree yet, so it must be deleted here.
    if (replacement == nullptr || parent == nullptr) {
        logPrintf("GameScreen: \"%s\" cannot replace \"%s\"; the object stays", resolved.path.c_str(),
                  object->UniqueName.c_str());
        delete loaded;
        return nullptr;
    }
    if (const char* lost = ReferenceLostBy(object, replacement)) {
        logPrintf("GameScreen: \"%s\" is not of the kind of %s \"%s\"; the object stays",
                  resolved.path.c_str(), lost, object->UniqueName.c_str());
        delete loaded;
        return nullptr;
    }
    // A delayed replacement with 0.05 still removes the old object at once, while one with 0.5
    // puts it in timedRemovals_.
    const bool removeAtOnce = !delayed || delay < kTimedRemovalThreshold;
    if (delayed) {
        // A hovered slot's option goes with the hover; the replacement is loaded already.
        ForgetObject(hovered_);
        objectsUnderPointer_.clear();
    }
    if (removeAtOnce)
        object->ScheduleDelete();
    else
        timedRemovals_.push_back({object, delay});
    // The index is read while the object is still a child, since removal would lose it. An object
    // at index 3 that is removed at once leaves its replacement at 3, so the order among the
    // siblings holds.
    const int index = parent->IndexOf(object);

    ReleaseObject(object, replacement);
    // The typed lists must learn of the replacement, because ProduceEverywhere walks buildings_
    // and AddResources walks obstacles_.
    if (auto* building = mflect::object_as<Game::Building>(replacement)) buildings_.push_back(building);
    if (auto* obstacle = mflect::object_as<Game::Obstacle>(replacement)) obstacles_.push_back(obstacle);

    replacement->SetPosition(object->GetPosition());
    if (index != -1 && removeAtOnce) object->RemoveFromParent();
    parent->InsertChild(replacement, index);
    // Other kinds inherit the old object's callback, so a replaced producer goes on with its
    // count-down. Producers by order get one that does nothing.
    if (ProducesOnOrder(resolved.templateName))
        replacement->SetTimeoutCallback([](Game::GridObject*) {});
    else
        replacement->SetTimeoutCallback(object->GetTimeoutCallback());
    replacement->SetUniqueName(object->UniqueName);
    // The template name must be set before SetupMarket, which tests it. Later replacements also
    // resolve their references against it.
    replacement->TemplateName = resolved.templateName;
    replacement->OnPlaced();
    replacement->DrawGrid = false;
    replacement->SetState("CHANGE", nullptr);
    SetupMarket(replacement);
    FireScriptEvent("replace");
    return replacement;
}

// Returns the name of the level pointer that the replacement could not fill, or null when there is
// no conflict. Replace asks this before it changes anything, so camp_, storehouse_ and tavern_
// keep objects of a fitting type.
const char* GameScreen::ReferenceLostBy(const Game::GridObject* object, Game::GridObject* replacement) const {
    if (object == camp_ && mflect::object_as<Game::Camp>(replacement) == nullptr) return "camp_";
    if (object == storehouse_ && mflect::object_as<Game::Storehouse>(replacement) == nullptr)
        return "storehouse_";
    if (object == tavern_ && mflect::object_as<Game::Building>(replacement) == nullptr) return "tavern_";
    return nullptr;
}

void GameScreen::UpdateSlotRestorations(float dt) {
    for (auto entry = slotRestoreTimers_.begin(); entry != slotRestoreTimers_.end();) {
        entry->second -= dt;
        // A timer at exactly zero still waits: 0.5 less a step of 0.5 stays in the map and fires
        // on the next step with a positive dt.
        if (entry->second >= 0.0f) {
            ++entry;
            continue;
        }
        RestoreSlot(entry->first);
        // The entry goes whether or not RestoreSlot succeeded, so each timer gives one attempt.
        // RestoreSlot must not erase from slotRestoreTimers_ itself, as this iterator is still in
        // use.
        entry = slotRestoreTimers_.erase(entry);
    }
}

void GameScreen::RestoreSlot(const std::string& name) {
    const auto ruin = slotRestoreTargets_.find(name);
    if (slotRestoreInfo_.count(name) == 0 || ruin == slotRestoreTargets_.end() || ruin->second == nullptr)
        return;
    Game::GridObject* ruinObject = ruin->second;
    slotChooseBox_->SetEntry(name, slotChooseBox_->FindEntry(name));
    // The offset is read before the swap, because PutSlotInPlaceOf takes the ruin out of the grid
    // and schedules its deletion. A ruin that is not a building has no offset.
    const Deku2D::Vector2 startOffset = mflect::object_as<Game::Building>(ruinObject) != nullptr
                                            ? mflect::object_as<Game::Building>(ruinObject)->StartOffset
                                            : Deku2D::Vector2{0.0f, 0.0f};
    Game::BuildingSlot* slot = PutSlotInPlaceOf(ruinObject, name);
    if (slot == nullptr) return;
    slotChooseBox_->UpdateBigIcons(this, "");
    // The slot has taken the ruin's position and is now shifted by the offset: a ruin at (200,
    // 120) with StartOffset (10, -5) gives a slot at (210, 115).
    slot->SetPosition({slot->GetPosition().x + startOffset.x, slot->GetPosition().y + startOffset.y});
}

Game::BuildingSlot* GameScreen::PutSlotInPlaceOf(Game::GridObject* object, const std::string& name) {
    const auto record = slotRestoreInfo_.find(name);
    if (record == slotRestoreInfo_.end()) return nullptr;
    // Held by value, so the data stays usable if the replacement changes slotRestoreInfo_.
    const SlotRestoreInfo info = record->second;
    const std::string path = Game::TemplatePath(Game::kTemplateFolder, info.SlotTemplate + ".json", "0");
    std::string error;
    Engine::Actor* loaded = path.empty() ? nullptr : Engine::Utils::LoadActor(path, true, &error);
    auto* prototype = mflect::object_as<Game::BuildingSlot>(loaded);
    if (prototype == nullptr) {
        logPrintf("GameScreen: the slot \"%s\" cannot come back from \"%s\"", name.c_str(), path.c_str());
        delete loaded;
        return nullptr;
    }
    prototype->VariantsOfBuilding = info.Variants;
    prototype->SetUniqueName(name);
    auto* slot = mflect::object_as<Game::BuildingSlot>(ReplaceObjectDelayed(object, prototype, "0", 0.0f));
    // The prototype only supplied the template name and never joined the grid, so it is deleted
    // whether or not the replacement worked.
    delete prototype;
    if (slot == nullptr) return nullptr;
    // Replace loads a fresh actor and gives it the old object's unique name, so the variants and
    // the slot's own name have to be set on it again.
    slot->VariantsOfBuilding = info.Variants;
    slot->SetUniqueName(name);
    slot->BagOffset = info.BagOffset;
    slotChooseBox_->SetOwner(name, slot);
    return slot;
}
