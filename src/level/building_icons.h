#pragma once
// The frame of a building kind's icon in the slot chooser's big icons and in the building
// slots.
#include <string>

namespace Game {

// By exact name: Demolition 0, Goldmine 1, Sawmill 2, Farm and Fisher 3, Stonepit 4,
// Blacksmith 5, ShoemakerHouse 7, Storehouse 8, Workshop 9, Tavern 10, Boatstation 11,
// Boatstation_baloon 12; -1 for any other name ("Market" included: its icon depends on what
// the level's market makes).
int BuildingIconIndex(const std::string& name);

}  // namespace Game
