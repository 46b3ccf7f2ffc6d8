/*
 * Describes unit actions through two parallel tables, where the same position means the same
 * action. Lookups by index check the range first, so 27 and other outside numbers give an empty
 * name or ActionClass::None instead of reading past a table.
 */
#include "src/grid/unit_action.h"

namespace Game {

namespace {

// The order is the numbering, and workman.cpp relies on raw indexes such as 5, 13 and 19. A name
// left out would still compile, as a null pointer that FindUnitAction cannot compare.
constexpr const char* kNames[kUnitActionCount] = {
    "Run",        "Build",  "Chop",      "RunWood",   "RunBag",      "RunBomb",    "Repair",
    "Gather",     "Action", "ThrowRope", "RunRope",   "RunRopeWood", "RunRopeBag", "RunRopeBomb",
    "Hack",       "Dig",    "Boat",      "BoatBag",   "BoatWood",    "BoatBomb",   "Joy",
    "BlockWater", "Blow",   "Baloon",    "BaloonBag", "BaloonBomb",  "BaloonWood"};

// Repair shares the class of Build, and Hack that of Chop, so they also share those speed factors.
constexpr ActionClass kClasses[kUnitActionCount] = {
    ActionClass::Moving,    ActionClass::Building,  ActionClass::Chopping, ActionClass::Moving,
    ActionClass::Moving,    ActionClass::Moving,    ActionClass::Building, ActionClass::PlainWork,
    ActionClass::PlainWork, ActionClass::PlainWork, ActionClass::Moving,   ActionClass::Moving,
    ActionClass::Moving,    ActionClass::Moving,    ActionClass::Chopping, ActionClass::PlainWork,
    ActionClass::Moving,    ActionClass::Moving,    ActionClass::Moving,   ActionClass::Moving,
    ActionClass::Still,     ActionClass::PlainWork, ActionClass::Still,    ActionClass::Moving,
    ActionClass::Moving,    ActionClass::Moving,    ActionClass::Moving};

bool IsAction(int action) {
    return action >= 0 && action < kUnitActionCount;
}

}  // namespace

const char* UnitActionName(int action) {
    return IsAction(action) ? kNames[action] : "";
}

int FindUnitAction(const std::string& name) {
    for (int i = 0; i < kUnitActionCount; ++i) {
        if (name == kNames[i]) return i;
    }
    return -1;
}

ActionClass ClassOfAction(int action) {
    return IsAction(action) ? kClasses[action] : ActionClass::None;
}

}  // namespace Game
