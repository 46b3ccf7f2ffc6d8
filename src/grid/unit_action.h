#pragma once
// The 27 unit actions of a worker by index (the values of grid objects' UnitAction property and
// the names of the worker's action sprites), 27 meaning none, and how each one spends time.
#include <string>

namespace Game {

constexpr int kUnitActionCount = 27;
constexpr int kNoUnitAction = 27;

// Moving actions follow the path; work actions fill the target's bar; still ones only animate.
enum class ActionClass { Moving, Building, Chopping, PlainWork, Still, None };

// "Run", "Build", ... "BaloonWood"; "" for an index outside 0..26.
const char* UnitActionName(int action);
// The index of the exactly equal name; -1 for any other.
int FindUnitAction(const std::string& name);
ActionClass ClassOfAction(int action);

}  // namespace Game
