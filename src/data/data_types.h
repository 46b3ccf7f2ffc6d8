#pragma once
// The game's reflected data types (settings, level records, the grid and its objects) and the fixed order in
// which their records are built.
#include "mflect/registration.h"

namespace Game {

MFLECT_DECLARE_TYPE(BonusLevelSettings)
MFLECT_DECLARE_TYPE(BuildingLevelRestrictions)
MFLECT_DECLARE_TYPE(BuildingsAmountRestrictions)
MFLECT_DECLARE_TYPE(BirdSettings)
MFLECT_DECLARE_TYPE(StatScreenSettings)
MFLECT_DECLARE_TYPE(ScoreRulesSettings)
MFLECT_DECLARE_TYPE(WaterSettings)
MFLECT_DECLARE_TYPE(ParticleSettings)
MFLECT_DECLARE_TYPE(WeatherSettings)
MFLECT_DECLARE_TYPE(RecordsSettings)
MFLECT_DECLARE_TYPE(TextSettings)
MFLECT_DECLARE_TYPE(BuildingMenuSettings)
MFLECT_DECLARE_TYPE(BagBonusSettings)
MFLECT_DECLARE_TYPE(BootsBonusSettings)
MFLECT_DECLARE_TYPE(AxeBonusSettings)
MFLECT_DECLARE_TYPE(HammerBonusSettings)
MFLECT_DECLARE_TYPE(ClockBonusSettings)
MFLECT_DECLARE_TYPE(BonusSettings)
MFLECT_DECLARE_TYPE(StorehouseRatios)
MFLECT_DECLARE_TYPE(GameSettings)
MFLECT_DECLARE_TYPE(ProgressBar)
MFLECT_DECLARE_TYPE(CellTuple)
MFLECT_DECLARE_TYPE(GameResources)
MFLECT_DECLARE_TYPE(MarketSettings)
MFLECT_DECLARE_TYPE(LevelTask)
MFLECT_DECLARE_TYPE(LevelSettings)
MFLECT_DECLARE_TYPE(ResourcesActor)
MFLECT_DECLARE_TYPE(GridObjectHolder)
MFLECT_DECLARE_TYPE(Grid)
MFLECT_DECLARE_TYPE(GridObject)
MFLECT_DECLARE_TYPE(Workman)
MFLECT_DECLARE_TYPE(Building)
MFLECT_DECLARE_TYPE(BuildingSlot)
MFLECT_DECLARE_TYPE(BoatStationBaloon)
MFLECT_DECLARE_TYPE(Camp)
MFLECT_DECLARE_TYPE(Storehouse)
MFLECT_DECLARE_TYPE(Tree)
MFLECT_DECLARE_TYPE(Bush)
MFLECT_DECLARE_TYPE(EventObject)
MFLECT_DECLARE_TYPE(Rope)
MFLECT_DECLARE_TYPE(Obstacle)
MFLECT_DECLARE_TYPE(BypassRoad)
MFLECT_DECLARE_TYPE(EditorTemplateGroup)

// Builds the engine layer's records, then these, in their fixed order.
void RegisterDataTypes();

}  // namespace Game
