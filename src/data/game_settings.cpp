/*
 * Ties the settings classes to the reflection registry: each class's GetTypeInfo returns the
 * record registered under the class's own name.
 */
#include "src/data/game_settings.h"

namespace Game {

// The text must equal the registered name exactly. The first call has to follow registration,
// because the function's static keeps whatever that one lookup returned, so an early null would
// last for the rest of the run.
MFLECT_DEFINE_GET_TYPE_INFO(RecordsSettings, "RecordsSettings")
MFLECT_DEFINE_GET_TYPE_INFO(StatScreenSettings, "StatScreenSettings")
MFLECT_DEFINE_GET_TYPE_INFO(ScoreRulesSettings, "ScoreRulesSettings")
MFLECT_DEFINE_GET_TYPE_INFO(WaterSettings, "WaterSettings")
MFLECT_DEFINE_GET_TYPE_INFO(ParticleSettings, "ParticleSettings")
MFLECT_DEFINE_GET_TYPE_INFO(WeatherSettings, "WeatherSettings")
MFLECT_DEFINE_GET_TYPE_INFO(BirdSettings, "BirdSettings")
MFLECT_DEFINE_GET_TYPE_INFO(TextSettings, "TextSettings")
MFLECT_DEFINE_GET_TYPE_INFO(BuildingMenuSettings, "BuildingMenuSettings")
MFLECT_DEFINE_GET_TYPE_INFO(BagBonusSettings, "BagBonusSettings")
MFLECT_DEFINE_GET_TYPE_INFO(BootsBonusSettings, "BootsBonusSettings")
MFLECT_DEFINE_GET_TYPE_INFO(AxeBonusSettings, "AxeBonusSettings")
MFLECT_DEFINE_GET_TYPE_INFO(HammerBonusSettings, "HammerBonusSettings")
MFLECT_DEFINE_GET_TYPE_INFO(ClockBonusSettings, "ClockBonusSettings")
MFLECT_DEFINE_GET_TYPE_INFO(BonusSettings, "BonusSettings")
MFLECT_DEFINE_GET_TYPE_INFO(StorehouseRatios, "StorehouseRatios")
MFLECT_DEFINE_GET_TYPE_INFO(GameSettings, "GameSettings")

}  // namespace Game
