// The registrations of the game settings, each type followed by its properties, all filled in
// place by the reader.
#include "src/data/data_types.h"
#include "src/data/game_settings.h"

namespace Game {

// Properties are bound to members of the same name, and a record that serves as another's property
// is registered above the record holding it: ParticleSettings before WeatherSettings, TextSettings
// before BuildingMenuSettings, the five bonus records before BonusSettings, and GameSettings last,
// since it gathers the others. Keep that order when adding a record. The type given to each
// property has to follow the member in the header: WaterAlpha is an int beside the float
// CloudsAlpha and LavaAlpha, and the particle ranges are registered as string, not as pairs of
// numbers. No property here states a default, unlike the level records.
MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_VALUE_TYPE(BirdSettings, Game::BirdSettings)
MFLECT_FIELD(BirdSettings, BirdSpeed, float, BirdSpeed)

MFLECT_VALUE_TYPE(StatScreenSettings, Game::StatScreenSettings)
MFLECT_FIELD(StatScreenSettings, TimeCalculationSpeed, int, TimeCalculationSpeed)
MFLECT_FIELD(StatScreenSettings, SecretsCalculationSpeed, int, SecretsCalculationSpeed)
MFLECT_FIELD(StatScreenSettings, FoodCalculationSpeed, int, FoodCalculationSpeed)
MFLECT_FIELD(StatScreenSettings, WoodCalculationSpeed, int, WoodCalculationSpeed)
MFLECT_FIELD(StatScreenSettings, StonesCalculationSpeed, int, StonesCalculationSpeed)
MFLECT_FIELD(StatScreenSettings, MoneyCalculationSpeed, int, MoneyCalculationSpeed)
MFLECT_FIELD(StatScreenSettings, BombsCalculationSpeed, int, BombsCalculationSpeed)

MFLECT_VALUE_TYPE(ScoreRulesSettings, Game::ScoreRulesSettings)
MFLECT_FIELD(ScoreRulesSettings, UpgradeBuildingLevel1, int, UpgradeBuildingLevel1)
MFLECT_FIELD(ScoreRulesSettings, UpgradeBuildingLevel2, int, UpgradeBuildingLevel2)
MFLECT_FIELD(ScoreRulesSettings, UpgradeBuildingLevel3, int, UpgradeBuildingLevel3)
MFLECT_FIELD(ScoreRulesSettings, UpgradeBuildingLevel4, int, UpgradeBuildingLevel4)
MFLECT_FIELD(ScoreRulesSettings, DestroyBuilding, int, DestroyBuilding)
MFLECT_FIELD(ScoreRulesSettings, NPCInteraction, int, NPCInteraction)
MFLECT_FIELD(ScoreRulesSettings, MarketInteraction, int, MarketInteraction)
MFLECT_FIELD(ScoreRulesSettings, TavernInteraction, int, TavernInteraction)

MFLECT_VALUE_TYPE(WaterSettings, Game::WaterSettings)
MFLECT_FIELD(WaterSettings, CloudsAlpha, float, CloudsAlpha)
MFLECT_FIELD(WaterSettings, CloudsSpeed, float, CloudsSpeed)
MFLECT_FIELD(WaterSettings, LavaAlpha, float, LavaAlpha)
MFLECT_FIELD(WaterSettings, LavaSpeed, float, LavaSpeed)
MFLECT_FIELD(WaterSettings, WaterAlpha, int, WaterAlpha)

MFLECT_VALUE_TYPE(ParticleSettings, Game::ParticleSettings)
MFLECT_FIELD(ParticleSettings, EmittersCols, int, EmittersCols)
MFLECT_FIELD(ParticleSettings, EmittersRows, int, EmittersRows)
MFLECT_FIELD(ParticleSettings, EmitTimeRange, string, EmitTimeRange)
MFLECT_FIELD(ParticleSettings, AccelRange, string, AccelRange)
MFLECT_FIELD(ParticleSettings, SpeedRange, string, SpeedRange)
MFLECT_FIELD(ParticleSettings, LifeTimeRange, string, LifeTimeRange)
MFLECT_FIELD(ParticleSettings, ScaleRange, string, ScaleRange)
MFLECT_FIELD(ParticleSettings, SpeedDir, float, SpeedDir)
MFLECT_FIELD(ParticleSettings, ScaleSpeed, string, ScaleSpeed)
MFLECT_FIELD(ParticleSettings, ScaleChangeTime, float, ScaleChangeTime)
MFLECT_FIELD(ParticleSettings, SpriteId, string, SpriteId)
MFLECT_FIELD(ParticleSettings, Deviation, string, Deviation)
MFLECT_FIELD(ParticleSettings, ShadeSpriteId, string, ShadeSpriteId)
MFLECT_FIELD(ParticleSettings, AppearTime, float, AppearTime)
MFLECT_FIELD(ParticleSettings, ShadeDelay, float, ShadeDelay)

MFLECT_VALUE_TYPE(WeatherSettings, Game::WeatherSettings)
MFLECT_FIELD(WeatherSettings, Snow, ParticleSettings, Snow)
MFLECT_FIELD(WeatherSettings, Rain, ParticleSettings, Rain)
MFLECT_FIELD(WeatherSettings, Smoke, ParticleSettings, Smoke)

MFLECT_VALUE_TYPE(RecordsSettings, Game::RecordsSettings)
MFLECT_FIELD(RecordsSettings, Relax, string, Relax)
MFLECT_FIELD(RecordsSettings, Easy, string, Easy)
MFLECT_FIELD(RecordsSettings, Normal, string, Normal)
MFLECT_FIELD(RecordsSettings, Hard, string, Hard)

MFLECT_VALUE_TYPE(TextSettings, Game::TextSettings)
MFLECT_FIELD(TextSettings, RecHeaderVShift, float, RecHeaderVShift)
MFLECT_FIELD(TextSettings, RecHeaderHShift, float, RecHeaderHShift)

MFLECT_VALUE_TYPE(BuildingMenuSettings, Game::BuildingMenuSettings)
MFLECT_FIELD(BuildingMenuSettings, TextSettings, TextSettings, TextSettings)
MFLECT_FIELD(BuildingMenuSettings, RecVInterval, float, RecVInterval)

MFLECT_VALUE_TYPE(BagBonusSettings, Game::BagBonusSettings)
MFLECT_FIELD(BagBonusSettings, Ratio, float, Ratio)
MFLECT_FIELD(BagBonusSettings, Duration, float, Duration)

MFLECT_VALUE_TYPE(BootsBonusSettings, Game::BootsBonusSettings)
MFLECT_FIELD(BootsBonusSettings, Ratio, float, Ratio)
MFLECT_FIELD(BootsBonusSettings, Duration, float, Duration)

MFLECT_VALUE_TYPE(AxeBonusSettings, Game::AxeBonusSettings)
MFLECT_FIELD(AxeBonusSettings, Ratio, float, Ratio)
MFLECT_FIELD(AxeBonusSettings, Duration, float, Duration)

MFLECT_VALUE_TYPE(HammerBonusSettings, Game::HammerBonusSettings)
MFLECT_FIELD(HammerBonusSettings, Ratio, float, Ratio)
MFLECT_FIELD(HammerBonusSettings, Duration, float, Duration)

MFLECT_VALUE_TYPE(ClockBonusSettings, Game::ClockBonusSettings)
MFLECT_FIELD(ClockBonusSettings, Duration, float, Duration)

MFLECT_VALUE_TYPE(BonusSettings, Game::BonusSettings)
MFLECT_FIELD(BonusSettings, Bag, BagBonusSettings, Bag)
MFLECT_FIELD(BonusSettings, FlyTime, float, FlyTime)
MFLECT_FIELD(BonusSettings, BootsLvl1, BootsBonusSettings, BootsLvl1)
MFLECT_FIELD(BonusSettings, AxeLvl1, AxeBonusSettings, AxeLvl1)
MFLECT_FIELD(BonusSettings, HammerLvl1, HammerBonusSettings, HammerLvl1)
MFLECT_FIELD(BonusSettings, AxeLvl2, AxeBonusSettings, AxeLvl2)
MFLECT_FIELD(BonusSettings, BootsLvl2, BootsBonusSettings, BootsLvl2)
MFLECT_FIELD(BonusSettings, HammerLvl2, HammerBonusSettings, HammerLvl2)
MFLECT_FIELD(BonusSettings, HammerLvl3, HammerBonusSettings, HammerLvl3)
MFLECT_FIELD(BonusSettings, Clock, ClockBonusSettings, Clock)
MFLECT_FIELD(BonusSettings, AxeLvl3, AxeBonusSettings, AxeLvl3)
MFLECT_FIELD(BonusSettings, BootsLvl3, BootsBonusSettings, BootsLvl3)

MFLECT_VALUE_TYPE(StorehouseRatios, Game::StorehouseRatios)
MFLECT_FIELD(StorehouseRatios, Lvl1, float, Lvl1)
MFLECT_FIELD(StorehouseRatios, Lvl3, float, Lvl3)
MFLECT_FIELD(StorehouseRatios, Lvl2, float, Lvl2)

MFLECT_VALUE_TYPE(GameSettings, Game::GameSettings)
MFLECT_FIELD(GameSettings, RecordsSettings, RecordsSettings, RecordsSettings)
MFLECT_FIELD(GameSettings, StatScreenSettings, StatScreenSettings, StatScreenSettings)
MFLECT_FIELD(GameSettings, ScoreRulesSettings, ScoreRulesSettings, ScoreRulesSettings)
MFLECT_FIELD(GameSettings, WaterSettings, WaterSettings, WaterSettings)
MFLECT_FIELD(GameSettings, WeatherSettings, WeatherSettings, WeatherSettings)
MFLECT_FIELD(GameSettings, BirdSettings, BirdSettings, BirdSettings)
MFLECT_FIELD(GameSettings, BuildingMenuSettings, BuildingMenuSettings, BuildingMenuSettings)
MFLECT_FIELD(GameSettings, StorehouseRatios, StorehouseRatios, StorehouseRatios)
MFLECT_FIELD(GameSettings, BonusSettings, BonusSettings, BonusSettings)
MFLECT_FIELD(GameSettings, UnitBoatSpeed, float, UnitBoatSpeed)
MFLECT_FIELD(GameSettings, UnitRopeSpeed, float, UnitRopeSpeed)
MFLECT_FIELD(GameSettings, ShadowColor, Color, ShadowColor)
MFLECT_FIELD(GameSettings, DoubleClickTime, float, DoubleClickTime)
MFLECT_FIELD(GameSettings, UnitNormalSpeed, float, UnitNormalSpeed)
MFLECT_FIELD(GameSettings, DoubleClickDistance, float, DoubleClickDistance)
MFLECT_FIELD(GameSettings, UnitBaloonSpeed, float, UnitBaloonSpeed)

}  // namespace Game
