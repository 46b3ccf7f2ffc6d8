// The registrations of the level value records. Records reached through set_value (flag 0) are
// created fresh by the reader, so a partial record yields the fresh record's other values.
#include "src/data/data_types.h"
#include "src/data/level_records.h"
#include "src/grid/cell_tuple.h"
#include "src/grid/game_resources.h"

namespace Game {

// Defaults are stated twice, here and as member initializers in level_records.h, and the two must
// agree: 0 for the bonus bar timings, 1 for each building limit, five ones for both sides of a
// market trade. WF_LIMIT writes a limit's property and its default of 1 in one go, and is
// undefined after its last use so that it does not leak further. GameResources gives each single
// resource a default of 0, while MarketSettings gives a whole Requires or Produces the default 1,
// 1, 1, 1, 1, so the two levels differ. CellTuple states no defaults at all.
MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_VALUE_TYPE(BonusLevelSettings, Game::BonusLevelSettings)
MFLECT_FIELD(BonusLevelSettings, TotalManaFillTime, float, TotalManaFillTime)
MFLECT_DEFAULT(BonusLevelSettings, TotalManaFillTime, 0.0f)
MFLECT_FIELD(BonusLevelSettings, BagBonusTimeRequirement, float, BagBonusTimeRequirement)
MFLECT_DEFAULT(BonusLevelSettings, BagBonusTimeRequirement, 0.0f)
MFLECT_FIELD(BonusLevelSettings, BootsBonusTimeRequirement, float, BootsBonusTimeRequirement)
MFLECT_DEFAULT(BonusLevelSettings, BootsBonusTimeRequirement, 0.0f)
MFLECT_FIELD(BonusLevelSettings, AxeBonusTimeRequirement, float, AxeBonusTimeRequirement)
MFLECT_DEFAULT(BonusLevelSettings, AxeBonusTimeRequirement, 0.0f)
MFLECT_FIELD(BonusLevelSettings, HammerBonusTimeRequirement, float, HammerBonusTimeRequirement)
MFLECT_DEFAULT(BonusLevelSettings, HammerBonusTimeRequirement, 0.0f)

#define WF_LIMIT(Type, Kind)            \
    MFLECT_FIELD(Type, Kind, int, Kind) \
    MFLECT_DEFAULT(Type, Kind, 1)

MFLECT_VALUE_TYPE(BuildingLevelRestrictions, Game::BuildingLevelRestrictions)
WF_LIMIT(BuildingLevelRestrictions, Stonepit)
WF_LIMIT(BuildingLevelRestrictions, Workshop)
WF_LIMIT(BuildingLevelRestrictions, Goldmine)
WF_LIMIT(BuildingLevelRestrictions, ShoemakerHouse)
WF_LIMIT(BuildingLevelRestrictions, Fisher)
WF_LIMIT(BuildingLevelRestrictions, Storehouse)
WF_LIMIT(BuildingLevelRestrictions, Camp)
WF_LIMIT(BuildingLevelRestrictions, Farm)
WF_LIMIT(BuildingLevelRestrictions, Blacksmith)
WF_LIMIT(BuildingLevelRestrictions, Sawmill)

MFLECT_VALUE_TYPE(BuildingsAmountRestrictions, Game::BuildingsAmountRestrictions)
WF_LIMIT(BuildingsAmountRestrictions, Stonepit)
WF_LIMIT(BuildingsAmountRestrictions, Workshop)
WF_LIMIT(BuildingsAmountRestrictions, Goldmine)
WF_LIMIT(BuildingsAmountRestrictions, ShoemakerHouse)
WF_LIMIT(BuildingsAmountRestrictions, Fisher)
WF_LIMIT(BuildingsAmountRestrictions, Storehouse)
WF_LIMIT(BuildingsAmountRestrictions, Camp)
WF_LIMIT(BuildingsAmountRestrictions, Farm)
WF_LIMIT(BuildingsAmountRestrictions, Blacksmith)
WF_LIMIT(BuildingsAmountRestrictions, Sawmill)
WF_LIMIT(BuildingsAmountRestrictions, Demolition)
WF_LIMIT(BuildingsAmountRestrictions, Tavern)
WF_LIMIT(BuildingsAmountRestrictions, Market)
WF_LIMIT(BuildingsAmountRestrictions, Boatstation)
WF_LIMIT(BuildingsAmountRestrictions, BagHouse)

#undef WF_LIMIT

MFLECT_VALUE_TYPE(CellTuple, Game::CellTuple)
MFLECT_STORED(CellTuple, Column, int, Column)
MFLECT_STORED(CellTuple, Row, int, Row)
MFLECT_STORED(CellTuple, Value, int, Value)

MFLECT_VALUE_TYPE(GameResources, Game::GameResources)
MFLECT_STORED(GameResources, Food, int, Food)
MFLECT_DEFAULT(GameResources, Food, 0)
MFLECT_STORED(GameResources, Wood, int, Wood)
MFLECT_DEFAULT(GameResources, Wood, 0)
MFLECT_STORED(GameResources, Stones, int, Stones)
MFLECT_DEFAULT(GameResources, Stones, 0)
MFLECT_STORED(GameResources, Money, int, Money)
MFLECT_DEFAULT(GameResources, Money, 0)
MFLECT_STORED(GameResources, Bombs, int, Bombs)
MFLECT_DEFAULT(GameResources, Bombs, 0)

MFLECT_VALUE_TYPE(MarketSettings, Game::MarketSettings)
MFLECT_STORED(MarketSettings, Requires, GameResources, Requires)
MFLECT_DEFAULT(MarketSettings, Requires, 1, 1, 1, 1, 1)
MFLECT_STORED(MarketSettings, Produces, GameResources, Produces)
MFLECT_DEFAULT(MarketSettings, Produces, 1, 1, 1, 1, 1)

}  // namespace Game
