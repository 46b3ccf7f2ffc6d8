#include "src/data/data_types.h"

#include "src/engine/reflection/engine_types.h"

namespace Game {

void RegisterDataTypes() {
    Engine::RegisterEngineTypes();
    // The level records the settings follow.
    register_type_info_BonusLevelSettings();
    register_type_info_BuildingLevelRestrictions();
    register_type_info_BuildingsAmountRestrictions();
    // The game settings.
    register_type_info_BirdSettings();
    register_type_info_StatScreenSettings();
    register_type_info_ScoreRulesSettings();
    register_type_info_WaterSettings();
    register_type_info_ParticleSettings();
    register_type_info_WeatherSettings();
    register_type_info_RecordsSettings();
    register_type_info_TextSettings();
    register_type_info_BuildingMenuSettings();
    register_type_info_BagBonusSettings();
    register_type_info_BootsBonusSettings();
    register_type_info_AxeBonusSettings();
    register_type_info_HammerBonusSettings();
    register_type_info_ClockBonusSettings();
    register_type_info_BonusSettings();
    register_type_info_StorehouseRatios();
    register_type_info_GameSettings();
    // The tooltip's progress bar, the other level records, then the level settings.
    register_type_info_ProgressBar();
    register_type_info_CellTuple();
    register_type_info_GameResources();
    register_type_info_MarketSettings();
    register_type_info_LevelTask();
    register_type_info_LevelSettings();
    // The grid and the objects on it.
    register_type_info_ResourcesActor();
    register_type_info_GridObjectHolder();
    register_type_info_Grid();
    register_type_info_GridObject();
    // The map object kinds, the last types of the system.
    register_type_info_Workman();
    register_type_info_Building();
    register_type_info_BuildingSlot();
    register_type_info_BoatStationBaloon();
    register_type_info_Camp();
    register_type_info_Storehouse();
    register_type_info_Tree();
    register_type_info_Bush();
    register_type_info_EventObject();
    register_type_info_Rope();
    register_type_info_Obstacle();
    register_type_info_BypassRoad();
    register_type_info_EditorTemplateGroup();
}

}  // namespace Game
