// The one way an object leaves the level screen's books: lists that file objects drop it,
// references move to its replacement or are cleared. The destructor check of grid objects asks
// FindListHolding, so a removal path that skips this fails a test instead of leaving a
// dangling pointer.
#include <algorithm>

#include "src/grid/bird.h"
#include "src/grid/bomb.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

namespace {

// Compares addresses only, so the object is not read; the element type must be complete for the
// conversion to its grid object base.
template <class T>
bool Holds(const std::vector<T*>& list, const Game::GridObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Takes out each entry equal to the object, duplicates included; an absent object changes nothing.
template <class T>
void Drop(std::vector<T*>& list, const Game::GridObject* object) {
    std::erase(list, object);
}

// A reference to the object follows its replacement, when that is of the reference's kind.
template <class T>
void Repoint(T*& reference, const Game::GridObject* object, Game::GridObject* replacement) {
    // The cast yields null for a replacement of another type or for none, so the reference is then
    // cleared rather than left on the old object.
    if (reference != nullptr && reference == object) reference = mflect::object_as<T>(replacement);
}

// Entries of a list of references: repointed, or dropped when nothing takes the object's place.
template <class List, class Reference>
void RepointEntries(List& list, const Game::GridObject* object, Game::GridObject* replacement,
                    Reference reference) {
    // The reference callback must return the stored pointer itself by reference, since Repoint
    // writes through it.
    for (auto& entry : list) {
        auto*& pointer = reference(entry);
        Repoint(pointer, object, replacement);
    }
    // A second pass, since Repoint may just have cleared entries. It also sweeps out entries that
    // were null before the call.
    std::erase_if(list, [&](auto& entry) { return reference(entry) == nullptr; });
}

template <class Map>
bool MapHolds(const Map& map, const Game::GridObject* object) {
    return std::any_of(map.begin(), map.end(),
                       [object](const auto& entry) { return entry.second.object == object; });
}

void DropAmbient(std::map<std::string, GameScreen::AmbientEntry>& group, std::vector<std::string>& names,
                 const Game::GridObject* object) {
    for (auto entry = group.begin(); entry != group.end();) {
        if (entry->second.object == object) {
            // The name goes first, because entry->first dies with the map entry.
            std::erase(names, entry->first);
            // The erase hands back the following entry, so the loop advances by itself only in the
            // other branch.
            entry = group.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace

// The replacement is null for a plain removal. The lists in the first part just lose the object
// and do not gain the replacement here; the second part hands references over to it. A new member
// that holds grid objects needs a line here and one in FindListHolding.
void GameScreen::ReleaseObject(Game::GridObject* object, Game::GridObject* replacement) {
    if (object == nullptr) return;
    // Lists that file objects.
    Drop(buildings_, object);
    Drop(obstacles_, object);
    std::erase_if(trees_, [object](const DistanceEntry& entry) { return entry.object == object; });
    Drop(autoPickups_, object);
    ForgetObject(object);
    Drop(bypassRoadList_, object);
    DropAmbient(ambientAnims_, ambientAnimNames_, object);
    DropAmbient(ambientActivations_, ambientActivationNames_, object);
    std::erase_if(altars_, [object](const Game::AltarRecharge& altar) { return altar.object == object; });
    // The object leaves units_ before the target loop below, so a released worker is not given a
    // new target itself.
    Drop(units_, object);
    Drop(winWaitUnits_, object);
    Drop(deferredUnits_, object);

    // References.
    for (Game::Workman* worker : units_) {
        // Passed on without a type test, so a worker follows a replacement of any kind; null takes
        // the target away.
        if (worker->GetTarget() == object) worker->SetTarget(replacement);
    }
    // The two ends of a pair are handled in turn, and losing either one removes the whole pair: a
    // producer released without a replacement takes the entry of its product along.
    RepointEntries(
        productions_, object, replacement, [](auto& pair) -> auto& { return pair.second; });
    RepointEntries(
        productions_, object, replacement, [](auto& pair) -> auto& { return pair.first; });
    RepointEntries(
        bushes_, object, replacement, [](auto& entry) -> auto& { return entry.object; });
    Repoint(camp_, object, replacement);
    Repoint(storehouse_, object, replacement);
    Repoint(tavern_, object, replacement);
    Repoint(mail_, object, replacement);
    Repoint(npc_, object, replacement);
    Repoint(lastClicked_, object, replacement);
    Repoint(birdTarget_, object, replacement);
    if (bird_ != nullptr && bird_->GetTarget() == object) bird_->ReplacePerch(replacement);
    // Routes stay in the map even when their pointers are cleared, unlike the lists handled by
    // RepointEntries.
    for (auto& [name, route] : balloonRoutes_) {
        Repoint(route.station, object, replacement);
        Repoint(route.firstBalloon, object, replacement);
        Repoint(route.secondBalloon, object, replacement);
    }
    RepointEntries(
        boats_, object, replacement, [](auto& boat) -> auto& { return boat; });
    RepointEntries(
        boatFlags_, object, replacement, [](auto& flag) -> auto& { return flag; });
    RepointEntries(
        slotRestoreTargets_, object, replacement, [](auto& entry) -> auto& { return entry.second; });
    RepointEntries(
        bonusPickups_, object, replacement, [](auto& pickup) -> auto& { return pickup->bonus; });
    // Numbers are gathered first and removed after the loop, so RemoveQueuedOrder cannot disturb
    // the walk over queuedOrders_.
    std::vector<int> abandoned;
    for (auto& [number, order] : queuedOrders_) {
        Repoint(order.target, object, replacement);
        if (order.target == nullptr) abandoned.push_back(number);
    }
    for (const int number : abandoned) RemoveQueuedOrder(number);
    // A bomb that merely displays the object survives with the replacement or null; the next step
    // removes those whose own bomb object it is.
    for (Game::Bomb* bomb : bombs_) Repoint(bomb->displayObject_, object, replacement);
    // A fuse whose bomb went another way goes with it; a fuse that runs out leaves the list
    // itself before its bomb is released.
    std::erase_if(bombs_, [object](Game::Bomb* bomb) {
        if (bomb->GetBombObject() != object) return false;
        // The list owns its fuses. The pointer is not used after the delete, because returning
        // true drops it.
        delete bomb;
        return true;
    });
    RemoveBuildingInfo(object);
}

// Names the first place that still holds the object, or returns null when none does, so one answer
// can hide later holders. The object must not be null, or an unset pointer such as camp_ would
// match.
const char* GameScreen::FindListHolding(const Game::GridObject* object) const {
    if (Holds(buildings_, object)) return "buildings_";
    if (Holds(obstacles_, object)) return "obstacles_";
    for (const DistanceEntry& entry : trees_)
        if (entry.object == object) return "trees_";
    for (const DistanceEntry& entry : bushes_)
        if (entry.object == object) return "bushes_";
    if (Holds(autoPickups_, object)) return "autoPickups_";
    if (hovered_ == object) return "hovered_";
    if (Holds(objectsUnderPointer_, object)) return "objectsUnderPointer_";
    if (Holds(bypassRoadList_, object)) return "bypassRoadList_";
    if (MapHolds(ambientAnims_, object)) return "ambientAnims_";
    if (MapHolds(ambientActivations_, object)) return "ambientActivations_";
    for (const Game::AltarRecharge& altar : altars_)
        if (altar.object == object) return "altars_";
    if (Holds(units_, object)) return "units_";
    if (Holds(winWaitUnits_, object)) return "winWaitUnits_";
    if (Holds(deferredUnits_, object)) return "deferredUnits_";
    // Checked apart from units_ itself: a worker may rightly stay filed while its target is the
    // object asked about.
    for (const Game::Workman* worker : units_)
        if (worker->GetTarget() == object) return "units_ targets";
    for (const auto& [producer, product] : productions_)
        if (producer == object || product == object) return "productions_";
    for (const auto& [number, order] : queuedOrders_)
        if (order.target == object) return "queuedOrders_";
    if (camp_ == object) return "camp_";
    if (storehouse_ == object) return "storehouse_";
    if (tavern_ == object) return "tavern_";
    if (mail_ == object) return "mail_";
    if (npc_ == object) return "npc_";
    if (lastClicked_ == object) return "lastClicked_";
    if (birdTarget_ == object) return "birdTarget_";
    if (bird_ != nullptr && bird_->GetTarget() == object) return "the hint bird's perch";
    for (const auto& [name, route] : balloonRoutes_)
        if (route.station == object || route.firstBalloon == object || route.secondBalloon == object)
            return "balloonRoutes_";
    if (Holds(boats_, object)) return "boats_";
    if (Holds(boatFlags_, object)) return "boatFlags_";
    for (const auto& [name, target] : slotRestoreTargets_)
        if (target == object) return "slotRestoreTargets_";
    for (const auto& pickup : bonusPickups_)
        if (pickup->bonus == object) return "bonusPickups_";
    // Either role counts: ReleaseObject deletes the bomb for the first and repoints it for the
    // second.
    for (const Game::Bomb* bomb : bombs_)
        if (bomb->GetBombObject() == object || bomb->displayObject_ == object) return "bombs_";
    return nullptr;
}
