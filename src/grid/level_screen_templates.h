#pragma once
// The templates the level screen loads itself, whatever the level holds, some only once play
// brings them (a bomb, a blast, a resource drop); the level check reads them all with the level.
namespace Game {

inline constexpr const char* kCometTemplate = "res/json/Levels/templates/COMET.json>0";
inline constexpr const char* kWorkmanTemplate = "res/json/Levels/templates/Workman.json>0";
inline constexpr const char* kBirdTemplate = "res/json/Levels/templates/Bird.json>0";
inline constexpr const char* kSalutSpawnPointTemplate = "res/json/Levels/templates/SalutSpawnPoint.json>0";
// A bomb's order plants this bomb; its blast leaves this crater.
inline constexpr const char* kBombTemplate = "res/json/Levels/templates/Bomb.json>0";
inline constexpr const char* kBlastCraterTemplate = "res/json/Levels/templates/Crater_Big.json>0";
// The craters of a demolished building: the common one, and those falling to the left or right.
inline constexpr const char* kBuildingCraterTemplate = "res/json/Levels/templates/Crater_Big_Building.json>0";
inline constexpr const char* kBuildingCraterLeftTemplate =
    "res/json/Levels/templates/Crater_Big_Building_left.json>0";
inline constexpr const char* kBuildingCraterRightTemplate =
    "res/json/Levels/templates/Crater_Big_Building_right.json>0";
// The drops of resources: of several kinds, or of one.
inline constexpr const char* kKitBagTemplate = "res/json/Levels/templates/Resource.json>KitBag";
inline constexpr const char* kBombsDropTemplate = "res/json/Levels/templates/Resource.json>Bombs";
inline constexpr const char* kFoodDropTemplate = "res/json/Levels/templates/Resource.json>Food";
inline constexpr const char* kWoodDropTemplate = "res/json/Levels/templates/Resource.json>Wood";
inline constexpr const char* kGoldDropTemplate = "res/json/Levels/templates/Resource.json>Gold";
inline constexpr const char* kStoneDropTemplate = "res/json/Levels/templates/Resource.json>Stone";

}  // namespace Game
