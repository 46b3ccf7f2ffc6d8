#pragma once
// The game's tuning values: one document, res/json/settings.json, read into a fresh
// GameSettings by every window and screen that needs it. Every field is a reflected property of
// its own name, filled in place; a field the document leaves out keeps its initial value.
#include <string>

#include "mflect/type_info.h"
#include "src/engine/color.h"

namespace Game {

// Reference scores of the score board, one comma-separated list per mode.
class RecordsSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    std::string Relax;
    std::string Easy;
    std::string Normal;
    std::string Hard;
};

// Counting speeds of the statistics screen, in units per second.
class StatScreenSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    int TimeCalculationSpeed = 0;
    int SecretsCalculationSpeed = 0;
    int FoodCalculationSpeed = 0;
    int WoodCalculationSpeed = 0;
    int StonesCalculationSpeed = 0;
    int MoneyCalculationSpeed = 0;
    int BombsCalculationSpeed = 0;
};

// Points added to a level's score.
class ScoreRulesSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    int UpgradeBuildingLevel1 = 0;
    int UpgradeBuildingLevel2 = 0;
    int UpgradeBuildingLevel3 = 0;
    int UpgradeBuildingLevel4 = 0;
    int DestroyBuilding = 0;
    int NPCInteraction = 0;
    int MarketInteraction = 0;
    int TavernInteraction = 0;
};

// Opacity and scrolling of the grid's water, clouds and lava layers.
class WaterSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float CloudsAlpha = 0.0f;
    float CloudsSpeed = 0.0f;
    float LavaAlpha = 0.0f;
    float LavaSpeed = 0.0f;
    int WaterAlpha = 0;
};

// One weather effect; the ranges are two numbers joined by ":".
struct ParticleSettings final {
    virtual const mflect::type_info* GetTypeInfo() const;

    int EmittersCols = 0;
    int EmittersRows = 0;
    std::string EmitTimeRange;
    std::string AccelRange;
    std::string SpeedRange;
    std::string LifeTimeRange;
    std::string ScaleRange;
    float SpeedDir = 0.0f;
    std::string ScaleSpeed;
    float ScaleChangeTime = 0.0f;
    std::string SpriteId;
    std::string Deviation;
    std::string ShadeSpriteId;
    float AppearTime = 0.0f;
    float ShadeDelay = 0.0f;
};

// The three weather effects, chosen by a level's weather type.
class WeatherSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    Game::ParticleSettings Snow;
    Game::ParticleSettings Rain;
    Game::ParticleSettings Smoke;
};

// The level's decorative bird.
class BirdSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float BirdSpeed = 0.0f;
};

// Read from the document; nothing uses it.
class TextSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float RecHeaderVShift = 0.0f;
    float RecHeaderHShift = 0.0f;
};

// Read from the document; nothing uses it.
class BuildingMenuSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    Game::TextSettings TextSettings;
    float RecVInterval = 0.0f;
};

// The bag bonus.
class BagBonusSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float Ratio = 0.0f;
    float Duration = 0.0f;
};

// The boots bonus.
class BootsBonusSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float Ratio = 0.0f;
    float Duration = 0.0f;
};

// The axe bonus.
class AxeBonusSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float Ratio = 0.0f;
    float Duration = 0.0f;
};

// The hammer bonus.
class HammerBonusSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float Ratio = 0.0f;
    float Duration = 0.0f;
};

// The clock bonus.
class ClockBonusSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float Duration = 0.0f;
};

// The timed bonuses.
class BonusSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    Game::BagBonusSettings Bag;
    float FlyTime = 0.0f;
    Game::BootsBonusSettings BootsLvl1;
    Game::AxeBonusSettings AxeLvl1;
    Game::HammerBonusSettings HammerLvl1;
    Game::AxeBonusSettings AxeLvl2;
    Game::BootsBonusSettings BootsLvl2;
    Game::HammerBonusSettings HammerLvl2;
    Game::HammerBonusSettings HammerLvl3;
    Game::ClockBonusSettings Clock;
    Game::AxeBonusSettings AxeLvl3;
    Game::BootsBonusSettings BootsLvl3;
};

// Delivery bonus by storehouse level; declared 1, 3, 2 and found by name.
class StorehouseRatios final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    float Lvl1 = 0.0f;
    float Lvl3 = 0.0f;
    float Lvl2 = 0.0f;
};

// The game's tuning values, read from res/json/settings.json.
class GameSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    Game::RecordsSettings RecordsSettings;
    Game::StatScreenSettings StatScreenSettings;
    Game::ScoreRulesSettings ScoreRulesSettings;
    Game::WaterSettings WaterSettings;
    Game::WeatherSettings WeatherSettings;
    Game::BirdSettings BirdSettings;
    Game::BuildingMenuSettings BuildingMenuSettings;
    Game::StorehouseRatios StorehouseRatios;
    Game::BonusSettings BonusSettings;
    float UnitBoatSpeed = 0.0f;
    float UnitRopeSpeed = 0.0f;
    Engine::Color ShadowColor;
    float DoubleClickTime = 0.0f;
    float UnitNormalSpeed = 0.0f;
    float DoubleClickDistance = 0.0f;
    float UnitBaloonSpeed = 0.0f;
};

}  // namespace Game
