/*
 * Turns a building's name into its icon frame through a table built once, on the first call, and
 * then only read.
 */
#include "src/level/building_icons.h"

#include <map>

namespace Game {

int BuildingIconIndex(const std::string& name) {
    // Farm and Fisher share a frame and no name has 6, so a frame cannot be worked out from an
    // entry's place in the table.
    static const std::map<std::string, int> kIcons = {{"Demolition", 0},
                                                      {"Goldmine", 1},
                                                      {"Sawmill", 2},
                                                      {"Farm", 3},
                                                      {"Fisher", 3},
                                                      {"Stonepit", 4},
                                                      {"Blacksmith", 5},
                                                      {"ShoemakerHouse", 7},
                                                      {"Storehouse", 8},
                                                      {"Workshop", 9},
                                                      {"Tavern", 10},
                                                      {"Boatstation", 11},
                                                      {"Boatstation_baloon", 12}};
    const auto found = kIcons.find(name);
    // -1 is no frame, so a caller has to test for it first.
    return found != kIcons.end() ? found->second : -1;
}

}  // namespace Game
