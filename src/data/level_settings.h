#pragma once
// The rules of one level, read with the level's grid: starting resources, bird and weather
// timing, the briefing, the level clock, the tasks and the level records.
#include <functional>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "mflect/type_info.h"
#include "src/data/level_records.h"
#include "src/grid/game_resources.h"

namespace Game {

// One task of a level: a text and the names of the targets whose reports complete it.
class LevelTask final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    // Appends a target that is not done yet.
    void AddTarget(const std::string& target);
    void ClearTargets();
    int GetTargetCount() const { return static_cast<int>(Targets.size()); }
    // The index must be below the target count.
    const std::string& GetTarget(int index) const { return Targets[static_cast<size_t>(index)]; }
    bool IsTargetDone(int index) const { return targetsDone_[static_cast<size_t>(index)]; }
    void SetTargetDone(int index, bool done) { targetsDone_[static_cast<size_t>(index)] = done; }
    // The number of targets done.
    int CountDone() const;
    bool IsDone() const { return done_; }
    void SetDone(bool done) { done_ = done; }

    // Dictionary key of the task's text.
    std::string Text;

private:
    // One flag per target, in the same order.
    std::vector<std::string> Targets;
    std::vector<bool> targetsDone_;
    bool done_ = false;
};

class LevelSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;

    Game::MarketSettings GetMarketSettings() const { return MarketSettings; }
    void SetMarketSettings(const Game::MarketSettings& settings);
    Game::BuildingLevelRestrictions GetBuildingLevelRestrictions() const { return BuildingLevelRestrictions; }
    void SetBuildingLevelRestrictions(const Game::BuildingLevelRestrictions& restrictions);
    std::string GetWeatherType() const { return WeatherType; }
    std::string GetAvatar() const { return Avatar; }

    // Seconds until the bird first comes, then the range of the waits between its flights.
    float BirdFirstAppearance = 10.0f;
    Deku2D::Vector2 BirdNextAppearance{120.0f, 240.0f};
    // The eagle instead of the seagull.
    bool IsBirdAnEagle = false;
    float WeatherFirstAppearance = 0.0f;
    // "Rain", "Snow" or "Smoke"; any other text means no weather.
    std::string WeatherType;
    float WeatherDuration = 5.0f;
    Deku2D::Vector2 WeatherNextAppearance{10.0f, 20.0f};
    std::string AmbientSound;
    std::string Avatar = "LEVEL_START_AVATAR_SOLDIER_1";
    Deku2D::Vector2 RayPosition{0.0f, 0.0f};
    // The level clock: daytime, then evening.
    float TimeGreenSec = 290.0f;
    float TimeRedSec = 62.0f;
    Game::MarketSettings MarketSettings;
    Game::BuildingLevelRestrictions BuildingLevelRestrictions;
    Game::BuildingsAmountRestrictions BuildingsAmountRestrictions;
    Game::BonusLevelSettings BonusLevelSettings;
    std::vector<LevelTask> Tasks;
    // The starting stock, then the level's current stock during play.
    Game::GameResources Resources;
};

// The longest time either way that the level clock counts (over three years, so a level is
// never lost on it): the clock's sums and differences of two such times stay within an int of
// whole seconds.
constexpr float kLongestClockTime = 1.0e8f;
// A time of the level file as the clock counts it.
float ClockTime(float seconds);

// A wait drawn from a range (X, Y) in steps of 0.01 s: X when the ends are equal, else
// X + (r mod d) / 100 with d the whole hundredths between the ends and r from the generator;
// X as well when the ends lie less than 0.01 apart, are reversed or are no numbers.
float DrawRandomWait(const Deku2D::Vector2& range, const std::function<int()>& nextRandom);

}  // namespace Game
