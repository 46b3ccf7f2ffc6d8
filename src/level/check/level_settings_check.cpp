// The level's settings as the run time reads them: the ambient sound, the clock, the weather and
// the tasks that win the level.
#include <cmath>
#include <set>

#include "engine/core/fs/file_api.h"
#include "src/grid/grid_object.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/game_screen.h"

namespace Game::LevelCheck {

namespace {

void CheckAmbientSound(CheckedLevel& level) {
    const std::string& name = level.settings.AmbientSound;
    if (name.empty()) return;
    const std::string file = GameScreen::AmbientSoundFile(name);
    if (file.empty()) {
        level.report.Refuse("", "its ambient sound \"" + name + "\" lies outside the sound folder");
    } else if (!fileExists(file.c_str())) {
        level.report.Warn("", "the AmbientSound file " + file + " doesn't exist: the level is silent");
    }
}

void CheckTime(const char* key, float seconds, CheckedLevel& level) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        level.report.Warn("", std::string(key) + " " + std::to_string(seconds) + " is no time of 0 or more");
}

void CheckWeather(CheckedLevel& level) {
    const std::string& type = level.settings.WeatherType;
    if (!type.empty() && type != "Rain" && type != "Snow" && type != "Smoke")
        level.report.Warn("", "WeatherType \"" + type + "\" is no weather (Rain, Snow, Smoke): none comes");
}

void CheckTasks(CheckedLevel& level) {
    const std::vector<LevelTask>& tasks = level.settings.Tasks;
    if (tasks.empty()) level.report.Warn("", "the level has no task: it cannot be won");
    std::set<std::string> names;
    for (const LevelObject& placed : level.objects)
        names.insert(placed.object ? placed.object->UniqueName : placed.name);
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].GetTargetCount() == 0)
            level.report.Warn("", "task " + std::to_string(i + 1) + " has no target: it cannot be done");
        for (int j = 0; j < tasks[i].GetTargetCount(); ++j) {
            if (!names.contains(tasks[i].GetTarget(j)))
                level.report.Warn("", "task " + std::to_string(i + 1) + ": the target \"" +
                                          tasks[i].GetTarget(j) + "\" names no object of the level");
        }
    }
}

}  // namespace

void CheckSettings(CheckedLevel& level) {
    CheckAmbientSound(level);
    CheckTime("TimeGreenSec", level.settings.TimeGreenSec, level);
    CheckTime("TimeRedSec", level.settings.TimeRedSec, level);
    CheckWeather(level);
    CheckTasks(level);
}

}  // namespace Game::LevelCheck
