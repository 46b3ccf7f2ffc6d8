/*
 * Keeps a level's tasks and settings consistent and turns the times of level data into values the
 * game can count with. A task holds its target names and their done flags in two parallel vectors,
 * which are grown and emptied together here. The setters copy whole records into the level, and
 * two free functions bound clock times and draw random waits without keeping any state.
 */
#include "src/data/level_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

// Both names match the registrations in level_settings_types.cpp and have to change along with
// them.
MFLECT_DEFINE_GET_TYPE_INFO(LevelTask, "LevelTask")
MFLECT_DEFINE_GET_TYPE_INFO(LevelSettings, "LevelSettings")

void LevelTask::AddTarget(const std::string& target) {
    Targets.push_back(target);
    // The flag goes in at the same index as the name just added; IsTargetDone and SetTargetDone
    // index this vector unchecked, so a missing flag would send them past its end.
    targetsDone_.push_back(false);
}

// Empties names and flags together, so the next AddTarget starts again at index 0. The task's own
// done_ flag is left as it was; only SetDone changes it.
void LevelTask::ClearTargets() {
    Targets.clear();
    targetsDone_.clear();
}

// Copies member by member, so a member added to the market record needs a line here too. The
// parameter type is written with Game:: because inside the class the plain name means the data
// member.
void LevelSettings::SetMarketSettings(const Game::MarketSettings& settings) {
    MarketSettings.Requires = settings.Requires;
    MarketSettings.Produces = settings.Produces;
}

void LevelSettings::SetBuildingLevelRestrictions(const Game::BuildingLevelRestrictions& restrictions) {
    BuildingLevelRestrictions = restrictions;
}

// Counts the flags of single targets and ignores done_, so the result can equal the target count
// while IsDone is still false. A task without targets gives 0.
int LevelTask::CountDone() const {
    return static_cast<int>(std::count(targetsDone_.begin(), targetsDone_.end(), true));
}

// Limits both directions and keeps the sign: -5 stays -5, while 2.0e9 becomes 1.0e8.
float ClockTime(float seconds) {
    return std::clamp(seconds, -kLongestClockTime, kLongestClockTime);
}

// For the range (10, 20) there are 1000 whole hundredths; a draw of 1234 leaves 234 and gives
// 12.34. The upper end itself is not drawn: the largest remainder, 999, gives 19.99.
float DrawRandomWait(const Deku2D::Vector2& range, const std::function<int()>& nextRandom) {
    // Returns without calling the generator, as does the check below, so a fixed wait does not
    // advance the random sequence.
    if (range.x == range.y) return range.x;
    // Cutting the fraction off keeps the steps inside the range: ends 0.025 apart give 2
    // hundredths, hence waits of X or X + 0.01.
    const float hundredths = std::trunc((range.y - range.x) * 100.0f);
    // Also refuses reversed ends and NaN, and keeps the divisor within an int for ranges from
    // careless data.
    if (!(hundredths >= 1.0f)) return range.x;
    // Half the int maximum becomes 1073741824 as a float, which still fits an int. The full
    // maximum would round up to 2147483648, and converting that back to int would be undefined.
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    // The divisor is at least 1 thanks to the check above, so the remainder below never divides by
    // zero. An infinite upper end is cut to the limit here as well.
    const int divisor = static_cast<int>(std::fmin(kLimit, hundredths));
    // The generator has to return non-negative numbers: in C++ the remainder takes the sign of the
    // draw, so -234 with a divisor of 1000 would give a wait 2.34 below X.
    return range.x + static_cast<float>(nextRandom() % divisor) / 100.0f;
}

}  // namespace Game
