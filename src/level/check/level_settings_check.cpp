// The level's settings as the run time reads them: the ambient sound, the clock, the building
// restrictions, the weather and the tasks that win the level, with the pictures of their texts.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/fs/file_api.h"
#include "mflect/property_info.h"
#include "src/engine/localize.h"
#include "src/engine/rich_text.h"
#include "src/grid/grid_object.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/game_screen.h"
#include "src/widgets/resource_front_end.h"

namespace Game::LevelCheck {

namespace {

// Serves both as the test's upper bound and in the warning's text, so the two can't drift apart.
constexpr int kHighestBuildingLevel = 4;

// An empty name is a valid choice of no sound and ends the check without a finding.
void CheckAmbientSound(CheckedLevel& level) {
    const std::string& name = level.settings.AmbientSound;
    if (name.empty()) return;
    const std::string file = GameScreen::AmbientSoundFile(name);
    // An empty result marks a name that leads out of the sound folder, which refuses the level; a
    // proper path with no file behind it costs only the sound, so that is a warning. The order
    // matters, as the existence test needs a real path.
    if (file.empty()) {
        level.report.Refuse("", "its ambient sound \"" + name + "\" lies outside the sound folder");
    } else if (!fileExists(file.c_str())) {
        level.report.Warn("", "the AmbientSound file " + file + " doesn't exist: the level is silent");
    }
}

// Zero passes here, because one zero time alone is acceptable; CheckTimes looks at the pair. A
// time exactly equal to kLongestClockTime passes too.
void CheckTime(const char* key, float seconds, CheckedLevel& level) {
    // NaN compares false with everything, so without isfinite it would slip through both branches.
    // Infinity is also caught here and not reported as merely too long.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        level.report.Warn("", std::string(key) + " " + std::to_string(seconds) + " is no time of 0 or more");
    else if (seconds > kLongestClockTime)
        level.report.Warn("", std::string(key) + " is longer than " +
                                  std::to_string(static_cast<int>(kLongestClockTime)) +
                                  " s, the longest the clock counts: the level is never lost on time");
}

void CheckTimes(CheckedLevel& level) {
    CheckTime("TimeGreenSec", level.settings.TimeGreenSec, level);
    CheckTime("TimeRedSec", level.settings.TimeRedSec, level);
    // Both times must be exactly 0 for this warning: 0 and 60 give none.
    if (level.settings.TimeGreenSec == 0.0f && level.settings.TimeRedSec == 0.0f)
        level.report.Warn("",
                          "TimeGreenSec and TimeRedSec are both 0: the level has no clock and no evening");
}

// The record's int values by kind name, in name order.
template <class Record>
std::vector<std::pair<std::string, int>> Restrictions(const Record& record) {
    // Reads the record through its type information, so an int property added to it is checked
    // without a change here.
    std::vector<std::pair<std::string, int>> values;
    for (const auto& [name, property] : record.GetTypeInfo()->properties()) {
        // get_value writes through a pointer to an int below, so a property of another type must
        // be skipped before it is read.
        if (std::string(property->type_name()) != "int") continue;
        int value = 0;
        void* out = &value;
        // The call takes the address of the pointer, not the pointer itself; out leads it to
        // value.
        property->get_value(&record, &out);
        values.emplace_back(name, value);
    }
    // Pairs sort by name first, which keeps the order of the warnings independent of the order in
    // which the type lists its properties.
    std::sort(values.begin(), values.end());
    return values;
}

// The screen reads a building level restriction against levels 0 to 4, and lets a kind be
// placed while its amount is not 0.
void CheckRestrictions(CheckedLevel& level) {
    for (const auto& [kind, value] : Restrictions(level.settings.BuildingLevelRestrictions)) {
        // Both ends are allowed: 0 and 4 pass, while -1 and 5 are warned of.
        if (value < 0 || value > kHighestBuildingLevel)
            level.report.Warn("", "BuildingLevelRestrictions: " + kind + " " + std::to_string(value) +
                                      " is no building level from 0 to " +
                                      std::to_string(kHighestBuildingLevel));
    }
    for (const auto& [kind, value] : Restrictions(level.settings.BuildingsAmountRestrictions)) {
        // An amount of 0 is valid and means the kind can't be placed. Only negative amounts are
        // reported: counting down from -1 gives -2, -3 and so on, moving away from the 0 that
        // would stop placing.
        if (value < 0)
            level.report.Warn("",
                              "BuildingsAmountRestrictions: " + kind + " " + std::to_string(value) +
                                  " is below 0: placing never brings it to 0, so the kind is never used up");
    }
}

void CheckWeather(CheckedLevel& level) {
    const std::string& type = level.settings.WeatherType;
    // The comparison is exact, so "rain" in lower case is warned of. An empty type asks for no
    // weather and is fine.
    if (!type.empty() && type != "Rain" && type != "Snow" && type != "Smoke")
        level.report.Warn("", "WeatherType \"" + type + "\" is no weather (Rain, Snow, Smoke): none comes");
}

void CheckTasks(CheckedLevel& level) {
    const std::vector<LevelTask>& tasks = level.settings.Tasks;
    if (tasks.empty()) level.report.Warn("", "the level has no task: it cannot be won");
    std::set<std::string> names;
    // Targets are matched by UniqueName. An entry without a grid object has none, so its placed
    // name stands in and a target naming it isn't reported.
    for (const LevelObject& placed : level.objects)
        names.insert(placed.object ? placed.object->UniqueName : placed.name);
    for (size_t i = 0; i < tasks.size(); ++i) {
        // The task list and the briefing read the text's pictures as the rich text does.
        const std::string text = Localize(tasks[i].Text);
        // The pictures are looked for in the localized text, not in the key the level stores, so a
        // fault that sits in the translation is found as well. Each fault gets its own refusal,
        // and tasks are numbered from 1 in the messages.
        for (const std::string& fault : Engine::UnreadableInlinePictures(text))
            level.report.Refuse("", "task " + std::to_string(i + 1) + ": the inline picture " + fault +
                                        ": it cannot be drawn");
        // A picture with no sprite id, or an empty one, has no picture of its own to draw either.
        for (const std::string& id : Engine::InlinePictureSpriteIds(text))
            if (!ResourceFrontEnd::GetManifest().HasImage(id))
                level.report.Refuse("", "task " + std::to_string(i + 1) +
                                            (id.empty() ? ": an inline picture has no sprite id"
                                                        : ": the inline picture's sprite id \"" + id +
                                                              "\" is not in res/json/resources.json") +
                                            ": it cannot be drawn");
        // The loop over the targets runs zero times for such a task, so without this test it would
        // pass unnoticed.
        if (tasks[i].GetTargetCount() == 0)
            level.report.Warn("", "task " + std::to_string(i + 1) + " has no target: it cannot be done");
        // Every unknown target gets its own warning, so a task with two wrong names yields two.
        for (int j = 0; j < tasks[i].GetTargetCount(); ++j) {
            if (!names.contains(tasks[i].GetTarget(j)))
                level.report.Warn("", "task " + std::to_string(i + 1) + ": the target \"" +
                                          tasks[i].GetTarget(j) + "\" names no object of the level");
        }
    }
}

}  // namespace

// The parts don't depend on one another; their order only sets the order of the findings in the
// report.
void CheckSettings(CheckedLevel& level) {
    CheckAmbientSound(level);
    CheckTimes(level);
    CheckRestrictions(level);
    CheckWeather(level);
    CheckTasks(level);
}

}  // namespace Game::LevelCheck
