// What the level knows of building kinds by name: their icons and the level's upgrade limits.
#include <map>

#include "src/grid/grid.h"
#include "src/level/game_screen.h"

// Market is answered before the table is searched, because its frame comes from GetMarketIconIndex
// and is not fixed by the name.
int GameScreen::GetBuildingIconIndex(const std::string& templateName) {
    if (templateName == "Market") return GetMarketIconIndex();
    // These entries repeat those of Game::BuildingIconIndex and add BagHouse, so a changed frame
    // has to be changed in both tables.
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
                                                      {"Boatstation_baloon", 12},
                                                      {"BagHouse", 13}};
    const auto found = kIcons.find(templateName);
    // A name outside the table gives -1, which a caller must not use as a frame.
    return found != kIcons.end() ? found->second : -1;
}

// Finds the restriction field that belongs to the kind, then reads it from the current level's
// settings: "Farm" reads BuildingLevelRestrictions.Farm.
int GameScreen::GetBuildingLevelLimit(const std::string& kind) const {
    using Limits = Game::BuildingLevelRestrictions;
    // The table holds which field to read, not its number. It can therefore be built once and
    // still give the right limit after the grid's level settings change.
    static const std::map<std::string, int Limits::*> kFields = {{"Stonepit", &Limits::Stonepit},
                                                                 {"Workshop", &Limits::Workshop},
                                                                 {"Goldmine", &Limits::Goldmine},
                                                                 {"ShoemakerHouse", &Limits::ShoemakerHouse},
                                                                 {"Fisher", &Limits::Fisher},
                                                                 {"Storehouse", &Limits::Storehouse},
                                                                 {"Camp", &Limits::Camp},
                                                                 {"Farm", &Limits::Farm},
                                                                 {"Blacksmith", &Limits::Blacksmith},
                                                                 {"Sawmill", &Limits::Sawmill}};
    const auto found = kFields.find(kind);
    // A kind without a field, such as "Tavern" or "Market", is limited to level 1. The grid is
    // touched only for a listed kind and must exist then.
    return found != kFields.end() ? grid_->LevelSettings.BuildingLevelRestrictions.*(found->second) : 1;
}
