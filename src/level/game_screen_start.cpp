// The level start: everything after the objects are in place, from the path maps and the music
// to the briefing, the bird and the weather.
#include <algorithm>
#include <ctime>
#include <unordered_map>

#include "engine/media/sound/music.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/looping_sound.h"
#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/grid/object_goals.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/event_object.h"
#include "src/grid/template_path.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/level/side_bands.h"
#include "src/shell/level_start_screen.h"

namespace {

// Brings a fully placed grid into play. The path map comes early because the tree and bush
// distances are measured on it from the camp, and the clock totals follow from the level settings.
// The ambient sound can still refuse the level, and it is tried before the grid joins the root,
// which afterwards also receives the side bands. Random choices draw on one shared generator,
// seeded from the time once before the music and again before the decorative bird.
constexpr int kStopAfterTrack = 8;
constexpr int kPlayMusic = 1;
constexpr std::string_view kSoundFolder = "res/sounds/";

// The time counts whole seconds, so two calls within one second start the same sequence.
void SeedWithTime() {
    Engine::Utils::SeedStandardRandom(static_cast<uint32_t>(std::time(nullptr)));
}

void HideSubtree(Engine::Actor* actor) {
    actor->SetVisible(false);
    actor->PropagateVisibility(false);
}

}  // namespace

bool GameScreen::StartLevel() {
    // Tested first, because SortByDistance takes the camp's entrance without a check of its own.
    if (camp_ == nullptr) return Refuse("the level has no camp");
    const Game::LevelSettings& settings = grid_->LevelSettings;
    appStopMusic(kStopAfterTrack);
    grid_->BuildPathMap();
    grid_->RebuildCellLists();
    SeedWithTime();
    // The remainder runs from 0 to 2, so this names "music2", "music3" or "music4".
    const std::string track = "music" + std::to_string(Engine::Utils::StandardRandom() % 3 + 2);
    appPlayMusic(track.c_str(), kPlayMusic, 1, nullptr);
    SortByDistance(trees_);
    SortByDistance(bushes_);
    LinkBypassRoads();
    RefreshBuildPlaces();
    for (Game::Building* building : buildings_) {
        RestoreMadeState(building);
        OfferBirdUpgrade(building);
    }
    timeGreen_ = Game::ClockTime(settings.TimeGreenSec);
    timeRed_ = Game::ClockTime(settings.TimeRedSec);
    // The clock counts green and red time down as one sum; the evening starts when only the red
    // part is left.
    timeRemaining_ = timeGreen_ + timeRed_;
    hud_->SetResourceCounts(settings.Resources, GetStorageLimits());
    if (!StartAmbientSound()) return false;
    GetRoot()->AddChild(grid_);
    grid_->OnLoaded();
    RefreshHudTasks();
    grid_->SetPosition({0.0f, 0.0f});
    bombOffsets_ = {{{-9.0f, 14.0f}, {-5.0f, -3.0f}, {-42.0f, -12.0f}, {-43.0f, 16.0f}}};
    event_ = new Game::EventObject;
    // Index 0 shifts the other grid children up by one, so an index taken earlier no longer fits.
    grid_->InsertChild(event_, 0);
    PickAmbientAnimation();
    PickAmbientActivation();
    RefreshRoadArrows();
    BuildBalloonRoutes();
    RefreshBuildingIcons();
    auto* briefing = new LevelStartScreen(levelIndex_, settings, settings.RayPosition, settings.Avatar,
                                          [this] { OnBriefingClosed(); });
    AddChildWindow(briefing);
    SeedWithTime();
    CreateDecorativeBird(settings.IsBirdAnEagle ? 0 : 1);
    StartWeather();
    // From the wide screen's left edge, below the HUD strip.
    auto* bands = new Game::SideBands(*grid_);
    bands->SetPosition({-171.0f, 55.0f});
    GetRoot()->AddChild(bands);
    return true;
}

void GameScreen::SortByDistance(std::vector<DistanceEntry>& entries) {
    // One wave from the camp gives every object's path length, not a search each; the walk
    // backs' draws are made all the same, and the last search is made, so that what follows
    // finds the generator and path_ as the searches left them.
    const Game::GridCell entrance = camp_->GetEntranceCell();
    const Game::Grid::Reach reach = grid_->ReachFrom(entrance.Column, entrance.Row);
    // The last entry is left out for the full search after the loop.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        const Game::ObjectGoals goals = Game::GoalsOfObject(*grid_, *entries[i].object);
        size_t length = reach.PathLength(goals.approach);
        // When the approach goals cannot be reached, those around the object are tried; if these
        // fail too, the entry keeps its 1000 and makes no draw.
        if (length == 0) length = reach.PathLength(goals.around);
        if (length == 0) continue;
        entries[i].distance = static_cast<int>(length);
        Game::Grid::DrawWalkBack(length);
    }
    if (!entries.empty() && FindPathToObject(entrance, entries.back().object))
        entries.back().distance = static_cast<int>(path_.size());
    // Entries of equal distance stay in the order they were filed.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DistanceEntry& a, const DistanceEntry& b) { return a.distance < b.distance; });
}

// Hides the roads that do not head a chain. Where A names B, B names C and C names none, B and C
// are hidden and A stays visible unless objects share its cells.
void GameScreen::LinkBypassRoads() {
    // The roads that some road names as its next; a hash map keyed by name.
    std::unordered_map<std::string, Game::BypassRoad*> byNext;
    for (Game::BypassRoad* road : bypassRoadList_) {
        if (!road->NextBypassName.empty()) byNext[road->NextBypassName] = road;
    }
    for (Game::BypassRoad* road : bypassRoadList_) {
        if (road->NextBypassName.empty()) {
            HideSubtree(road);
            road->shown_ = false;
            continue;
        }
        if (byNext.contains(road->UniqueName)) {
            HideSubtree(road);
            road->shown_ = false;
        }
        // A road hidden only because objects share its cells keeps its shown_ value, unlike the
        // two cases above.
        if (!grid_->GetObjectsSharingCells(*road).empty()) HideSubtree(road);
    }
}

std::string GameScreen::AmbientSoundFile(const std::string& name) {
    return Game::TemplatePath(kSoundFolder, name);
}

bool GameScreen::StartAmbientSound() {
    const std::string& name = grid_->LevelSettings.AmbientSound;
    // No name is a valid choice: the level starts without ambient sound.
    if (name.empty()) return true;
    const std::string file = AmbientSoundFile(name);
    if (file.empty()) return Refuse("its ambient sound \"" + name + "\" lies outside the sound folder");
    ambientSound_ = Engine::Utils::PlayLoopingSound(GetRoot(), file);
    return true;
}

void GameScreen::StartWeather() {
    const Game::LevelSettings& settings = grid_->LevelSettings;
    weatherNextMin_ = settings.WeatherNextAppearance.x;
    weatherNextMax_ = settings.WeatherNextAppearance.y;
    weatherDuration_ = settings.WeatherDuration;
    weatherDelay_ = settings.WeatherFirstAppearance;
    weatherType_ = settings.WeatherType;
    // The timings are stored before this test, but another type builds no weather and has no
    // sound.
    if (weatherType_ != "Rain" && weatherType_ != "Snow" && weatherType_ != "Smoke") return;
    if (weatherType_ == "Rain") {
        weatherSound_ = Engine::Utils::MakeLoopingSound("a_rain");
        GetRoot()->InsertChild(weatherSound_, 0);
    }
    BuildWeather();
}
