// The registrations of a level's settings and tasks. The record members are read through their
// setters: the reader creates each fresh, so what a document leaves out is the fresh record's.
#include "src/data/data_types.h"
#include "src/data/level_settings.h"
#include "src/engine/reflection/engine_types.h"

namespace Game {

// The stated defaults repeat the member initializers in level_settings.h, such as 290 and 62
// seconds for the two clock phases and the avatar's name, so a change to one needs the same change
// to the other. The bird and weather timings have initializers there but no default stated here.
// The four nested records state a default without arguments.
MFLECT_REGISTER_FIRST(RegisterDataTypes)

namespace {

// LevelSettings has a getter for this text but no setter, so this free function fills the setter's
// place in the registration below. The text is stored unchecked; an unknown kind is kept as
// written.
void SetWeatherType(LevelSettings& settings, const std::string& type) {
    settings.WeatherType = type;
}
// Pairs with GetAvatar in the same way, since the class offers no setter for it.
void SetAvatar(LevelSettings& settings, const std::string& avatar) {
    settings.Avatar = avatar;
}

}  // namespace

// Targets is registered through the task's methods instead of as a plain vector, because AddTarget
// and ClearTargets keep the done flags in step with the names. Writing the vector directly would
// leave targets without flags. The done flags and the task's done state are not registered, so
// they are progress of play and not level data: each target added begins as not done.
MFLECT_VALUE_TYPE(LevelTask, Game::LevelTask)
MFLECT_STORED(LevelTask, Text, string, Text)
MFLECT_ARRAY(LevelTask, Targets, string, &LevelTask::AddTarget, &LevelTask::GetTargetCount,
             &LevelTask::GetTarget, &LevelTask::ClearTargets)

MFLECT_VALUE_TYPE(LevelSettings, Game::LevelSettings)
MFLECT_STORED(LevelSettings, Resources, GameResources, Resources)
MFLECT_STORED(LevelSettings, BirdFirstAppearance, float, BirdFirstAppearance)
MFLECT_STORED(LevelSettings, BirdNextAppearance, Vector2, BirdNextAppearance)
MFLECT_STORED(LevelSettings, IsBirdAnEagle, bool, IsBirdAnEagle)
MFLECT_STORED(LevelSettings, WeatherFirstAppearance, float, WeatherFirstAppearance)
MFLECT_ACCESSOR(LevelSettings, WeatherType, string, SetWeatherType, &LevelSettings::GetWeatherType)
MFLECT_STORED(LevelSettings, WeatherDuration, float, WeatherDuration)
MFLECT_STORED(LevelSettings, WeatherNextAppearance, Vector2, WeatherNextAppearance)
MFLECT_STORED(LevelSettings, AmbientSound, string, AmbientSound)
MFLECT_STORED(LevelSettings, RayPosition, Vector2, RayPosition)
MFLECT_DEFAULT(LevelSettings, RayPosition, 0.0f, 0.0f)
MFLECT_ACCESSOR(LevelSettings, Avatar, string, SetAvatar, &LevelSettings::GetAvatar)
MFLECT_DEFAULT(LevelSettings, Avatar, "LEVEL_START_AVATAR_SOLDIER_1")
MFLECT_STORED(LevelSettings, TimeGreenSec, float, TimeGreenSec)
MFLECT_DEFAULT(LevelSettings, TimeGreenSec, 290.0f)
MFLECT_STORED(LevelSettings, TimeRedSec, float, TimeRedSec)
MFLECT_DEFAULT(LevelSettings, TimeRedSec, 62.0f)
MFLECT_VECTOR(LevelSettings, Tasks, LevelTask, Tasks)
MFLECT_ACCESSOR(LevelSettings, MarketSettings, MarketSettings, &LevelSettings::SetMarketSettings,
                &LevelSettings::GetMarketSettings)
MFLECT_DEFAULT(LevelSettings, MarketSettings)
MFLECT_ACCESSOR(LevelSettings, BuildingLevelRestrictions, BuildingLevelRestrictions,
                &LevelSettings::SetBuildingLevelRestrictions, &LevelSettings::GetBuildingLevelRestrictions)
MFLECT_DEFAULT(LevelSettings, BuildingLevelRestrictions)
MFLECT_STORED(LevelSettings, BuildingsAmountRestrictions, BuildingsAmountRestrictions,
              BuildingsAmountRestrictions)
MFLECT_DEFAULT(LevelSettings, BuildingsAmountRestrictions)
MFLECT_STORED(LevelSettings, BonusLevelSettings, BonusLevelSettings, BonusLevelSettings)
MFLECT_DEFAULT(LevelSettings, BonusLevelSettings)

}  // namespace Game
