#pragma once
// The templates the level screen loads itself, whatever the level holds; the level check reads
// them with the level.
namespace Game {

inline constexpr const char* kCometTemplate = "res/json/Levels/templates/COMET.json>0";
inline constexpr const char* kWorkmanTemplate = "res/json/Levels/templates/Workman.json>0";
inline constexpr const char* kBirdTemplate = "res/json/Levels/templates/Bird.json>0";
inline constexpr const char* kSalutSpawnPointTemplate = "res/json/Levels/templates/SalutSpawnPoint.json>0";

}  // namespace Game
