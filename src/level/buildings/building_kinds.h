#pragma once
// The ten building kinds by name, in the order that indexes a profile's building levels.
#include <string>

namespace Game {

// Blacksmith 0, Camp 1, Farm 2, Fisher 3, Goldmine 4, Sawmill 5, ShoemakerHouse 6, Stonepit 7,
// Storehouse 8, Workshop 9; -1 for any other name.
int BuildingKindFromName(const std::string& name);
// The kinds whose building gives a bonus button and starts no production: "ShoemakerHouse",
// "Workshop", "Blacksmith" and "BagHouse".
bool IsBonusBuildingKind(const std::string& templateName);

}  // namespace Game
