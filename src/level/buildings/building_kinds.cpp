// What the level knows of building kinds by name: their icons and the level's restrictions,
// read by property name through the registry.
#include "src/level/buildings/building_kinds.h"

#include <array>
#include <map>

#include "mflect/property_info.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"

namespace {

// The int property of the reflected record named kind; null when it has none.
template <class Record>
const mflect::property_info* RestrictionProperty(const std::string& kind, const Record& record) {
    // The lookup uses the record's own runtime type, so one template serves both the level and the
    // amount restrictions.
    const mflect::property_info* property = record.GetTypeInfo()->find_property_info(kind);
    // A property of another type counts as absent. The callers pass the address of an int to
    // get_value and set_value, which only fits an int property.
    return property != nullptr && std::string(property->type_name()) == "int" ? property : nullptr;
}

// A name without an int property reads as 1, so a kind the record does not know is limited to one
// rather than to none.
template <class Record>
int ReadRestriction(const std::string& kind, const Record& record) {
    const mflect::property_info* property = RestrictionProperty(kind, record);
    if (property == nullptr) return 1;
    int value = 1;
    // get_value takes the address of a pointer to the storage, so value needs a pointer variable
    // of its own here.
    void* out = &value;
    property->get_value(&record, &out);
    return value;
}

}  // namespace

namespace Game {

int BuildingKindFromName(const std::string& name) {
    // The position in this array is the result, and GetUnlockedBuildingLevel uses it to index the
    // profile's stored levels. A name inserted before "Farm" would turn its 2 into 3 and make it
    // read another kind's level.
    static const std::array<const char*, 10> kKinds = {"Blacksmith", "Camp",    "Farm",           "Fisher",
                                                       "Goldmine",   "Sawmill", "ShoemakerHouse", "Stonepit",
                                                       "Storehouse", "Workshop"};
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (name == kKinds[i]) return static_cast<int>(i);
    return -1;
}

bool IsBonusBuildingKind(const std::string& templateName) {
    return templateName == "ShoemakerHouse" || templateName == "Workshop" || templateName == "Blacksmith" ||
           templateName == "BagHouse";
}

}  // namespace Game

int GameScreen::GetBuildingIconIndex(const std::string& templateName) {
    return templateName == "Market" ? GetMarketIconIndex() : KindIconIndex(templateName);
}

int GameScreen::KindIconIndex(const std::string& templateName) {
    // These numbers are icon frames and have nothing to do with BuildingKindFromName: "Goldmine"
    // is 1 here and 4 there. "Farm" and "Fisher" share 3.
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
    // "Market" is not in the table and would give -1, which is why GetBuildingIconIndex tests for
    // it first.
    return found != kIcons.end() ? found->second : -1;
}

int GameScreen::GetRestrictionValue(const std::string& kind, const Game::BuildingLevelRestrictions& record) {
    return ReadRestriction(kind, record);
}

int GameScreen::GetBuildingLevelLimit(const std::string& kind) const {
    return GetRestrictionValue(kind, grid_->LevelSettings.BuildingLevelRestrictions);
}

int GameScreen::GetBuildingsAmountLimit(const std::string& templateName) {
    return ReadRestriction(templateName, grid_->LevelSettings.BuildingsAmountRestrictions);
}

// Changes one amount limit by name, working on a copy of the whole record and storing it back at
// the end. A kind without an int property returns early, with nothing stored and no icon
// refreshed.
void GameScreen::AddBuildingsAmount(const std::string& kind, int delta) {
    using Amounts = Game::BuildingsAmountRestrictions;
    Amounts copy = grid_->LevelSettings.BuildingsAmountRestrictions;
    const mflect::property_info* property = RestrictionProperty(kind, copy);
    if (property == nullptr) return;
    // The sum is taken in 64 bits, so 2147483647 + 1 does not overflow before ClampedCount brings
    // it back to an int.
    int value = Game::ClampedCount(int64_t{ReadRestriction(kind, copy)} + delta);
    property->set_value(&copy, &value);
    grid_->LevelSettings.BuildingsAmountRestrictions = copy;
    // This follows the write-back, so whatever the refresh reads from the level's settings is
    // already the new amount.
    slotChooseBox_->UpdateBigIcons(this, kind);
}
