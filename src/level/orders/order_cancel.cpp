// A second click on an ordered object takes the order back: a waiting order is dropped, a
// walking worker goes home with the price given back, and a building placed on a slot and not
// built yet becomes its slot again.
#include <algorithm>
#include <array>

#include "src/grid/objects/building.h"
#include "src/grid/objects/building_slot.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_action_index.h"
#include "src/level/workers/unit_task_kind.h"

namespace {

// The actions of a worker still on the way to its target.
constexpr std::array kWalkingActions{Game::Run,         Game::RunRope,    Game::RunRopeWood, Game::RunRopeBag,
                                     Game::RunRopeBomb, Game::Boat,       Game::RunBomb,     Game::Baloon,
                                     Game::BaloonBag,   Game::BaloonWood, Game::BaloonBomb};

// The result tells the callers whether the order was shown by a check mark; they treat an object
// without one by its icon.
bool DeleteCheckMark(Game::GridObject& object) {
    Engine::Actor* mark = object.FindChild("Visual/_CheckMark", false);
    if (mark != nullptr) mark->ScheduleDelete();
    return mark != nullptr;
}

}  // namespace

// A queued order is looked for first, a walking worker only when there is none. If neither is
// found, nothing is undone and only the hover is refreshed.
void GameScreen::CancelOrder(Game::GridObject* object, const std::vector<std::string>& nameParts) {
    const int queued = FindQueuedOrder(object);
    if (queued != -1) {
        DropQueuedOrder(object, queued);
    } else if (Game::Workman* unit = FindWalkingUnit(object)) {
        // Read before a returning slot takes the target's place.
        const Game::GameResources refund = unit->GetTarget()->GetResources("Requires");
        // An icon and a check mark are two ways of showing an order, and each has its own things
        // to undo.
        if (object->GetIcon() != nullptr) {
            object->SetIconOverride(false);
            auto* building = mflect::object_as<Game::Building>(object);
            // Level 0 under a slot's name is a building placed but not built yet. From here on
            // object means the returned slot, so the flags below are set on it and not on the
            // building it replaced.
            if (object->UniqueName.starts_with("Slot") && building != nullptr && building->Level == 0) {
                if (Game::GridObject* slot = ReturnSlotOf(*building)) object = slot;
            } else if (auto* road = mflect::object_as<Game::BypassRoad>(object)) {
                // Undoes the hiding of the arrow that OnLMouseButtonDown does when the order is
                // given.
                if (Engine::Actor* arrow = road->FindChild("Arrow", false)) arrow->SetVisible(true);
            }
        } else if (DeleteCheckMark(*object) && mflect::object_as<Game::BuildingSlot>(object) != nullptr) {
            // The slot itself is still in place here, so the kind to count back comes from the
            // option chosen for it. This is the same plus one that ReturnSlotOf gives for a
            // building already placed.
            const auto chosen = chosenSlotOption_.find(object->UniqueName);
            if (chosen != chosenSlotOption_.end()) {
                const Game::GridObject* element =
                    slotChooseBox_->GetSlotElement(object->UniqueName, chosen->second);
                if (element != nullptr) AddBuildingsAmount(element->TemplateName, 1);
            }
            slotChooseBox_->Refresh(this);
        }
        // The order made the object unselectable, and OnLMouseButtonDown reads that as "already
        // ordered"; without the reset the next click would try to cancel again.
        object->SetSelectable(true);
        object->Hoverable = true;
        AddResources(refund, nullptr);
        DispatchUnit(unit);
    }
    RefreshHover();
    // The name parts were split before the cancelling, so they describe the clicked object even
    // when a slot has taken its place. Hoverable is tested because it may still be false when no
    // order was found.
    if (nameParts.front() == "NotBuilt" && object->Hoverable) object->SetState("ICON_BIG_HOVER", nullptr);
}

// The number is the index FindQueuedOrder returned, so it must not be -1.
void GameScreen::DropQueuedOrder(Game::GridObject* object, int number) {
    // The icon override is taken off only when there was no check mark to delete.
    if (!DeleteCheckMark(*object) && object->GetIcon() != nullptr) object->SetIconOverride(false);
    RemoveQueuedOrder(number);
    object->SetSelectable(true);
    object->Hoverable = true;
}

// Gives the first worker heading for the object, or null. One that has arrived and is working has
// another action and is not found, so its order can no longer be taken back.
Game::Workman* GameScreen::FindWalkingUnit(Game::GridObject* object) const {
    const auto walking = [this, object](Game::Workman* unit) {
        const int action = unit->GetAction();
        return unit->GetTarget() == object &&
               std::find(kWalkingActions.begin(), kWalkingActions.end(), action) != kWalkingActions.end() &&
               !(unit->GetTaskKind() == Game::ReturnHome && unit->GetTarget() == camp_);
    };
    const auto found = std::find_if(units_.begin(), units_.end(), walking);
    return found != units_.end() ? *found : nullptr;
}

Game::GridObject* GameScreen::ReturnSlotOf(Game::Building& building) {
    // Name, kind and offset are copied while the building is still in place; nothing of it is read
    // after the exchange.
    const std::string name = building.UniqueName;
    const std::string kind = building.TemplateName;
    const Deku2D::Vector2 startOffset = building.StartOffset;
    Game::BuildingSlot* slot = PutSlotInPlaceOf(&building, name);
    if (slot == nullptr) return nullptr;
    const Deku2D::Vector2& at = slot->GetPosition();
    // Takes the building's start offset out again: a slot put at (110, 95) for an offset of (10,
    // -5) moves to (100, 100).
    slot->SetPosition({at.x - startOffset.x, at.y - startOffset.y});
    // The hover pointed at the replaced building, so it is moved to the slot before OnMouseMoved
    // works with it.
    hovered_ = slot;
    AddBuildingsAmount(kind, 1);
    OnMouseMoved(GetMousePosition());
    return slot;
}
