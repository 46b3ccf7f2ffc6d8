// The end of a level: the win start, the celebration with its fireworks, the record the win
// writes, the statistics, and the defeat.
#include <algorithm>
#include <cmath>

#include "engine/media/sound/music.h"
#include "src/engine/animation/animate.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/random.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/defeat_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/shell/stats_screen.h"
#include "src/shell/win_screen.h"

namespace {

constexpr int kLetCurrentTrackEnd = 8;
constexpr int kJoy = 20;
constexpr int kToCelebration = 7;
constexpr int kLastLevel = 40;
constexpr int kExpert = 3;
// Completion in compl_ climbs from 0 through 1 (opened by a win elsewhere) and 2 (won) to 3
// (kExpert), and the code below raises it without ever lowering it.
constexpr int kFinished = 2;

// Boat and balloon trips (not the balloons carrying bombs or wood) hold the celebration.
bool HoldsCelebration(int action) {
    return (action >= 16 && action <= 19) || action == 23 || action == 24;
}

}  // namespace

// The state check makes this take effect once per level: a repeated call finds state_ already
// changed and returns before the record could be written twice.
void GameScreen::WinLevel() {
    if (state_ != Playing) return;
    state_ = Won;
    // Kept before anything else can happen: the in-game menu stays open to the player through
    // the celebration, and its Map, Restart and Exit leave the level before its end.
    if (!RecordsSkipped()) WriteWinRecord();
}

void GameScreen::StartWin() {
    Engine::Utils::PlaySoundEffect("res/sounds/win.ogg");
    Engine::Utils::PlaySoundEffect("res/sounds/p_joy.ogg");
    state_ = Celebrating;
    // This loop runs before the buildings are handled, so the workers that SendToJoyCells spawns
    // below are not stopped by it.
    for (Game::Workman* worker : units_) {
        if (HoldsCelebration(worker->GetAction())) {
            winWaitUnits_.push_back(worker);
        } else {
            // Staying in place: the current task ends on the worker's next update.
            worker->SetPath({}, true);
            worker->SetAction(kJoy);
        }
    }
    for (Game::Building* building : buildings_) {
        building->SetAnimGroupId("JOY");
        if (building == camp_) {
            SendToJoyCells(camp_, campFreeWorkers_);
        } else if (storehouse_ != nullptr && building == storehouse_) {
            SendToJoyCells(storehouse_, storehouseFreeWorkers_);
        } else if (building->IsAHouseKind) {
            building->SetState("JOY", nullptr);
        }
    }
}

// restingWorkers is the caller's own counter, taken by reference, so each worker sent out lowers
// campFreeWorkers_ or storehouseFreeWorkers_ directly.
void GameScreen::SendToJoyCells(Game::Camp* building, int& restingWorkers) {
    const Game::CellTuples cells = building->JoyCells;
    // The index lives outside the worker loop, so a cell is tried at most once, whether taken or
    // unreachable. With 3 resting workers and 5 cells of which 0 and 2 are unreachable, the
    // workers get cells 1, 3 and 4.
    size_t next = 0;
    while (restingWorkers > 0) {
        // The next cell a path reaches, searched before a worker leaves the building.
        bool found = false;
        for (; next < cells.size() && !found; ++next) {
            // The path search wants an object as its target, so a temporary one stands at the
            // building with the joy cell as its approach cell; column 4, row 7 becomes "4,7,1".
            Game::GridObject goal;
            goal.SetPosition(building->GetPosition());
            goal.SetApproachCells(std::to_string(cells[next].Column) + "," + std::to_string(cells[next].Row) +
                                  ",1");
            found = FindPathToObject(building->GetEntranceCell(), &goal);
        }
        if (!found) return;
        Game::Workman* worker = SpawnWorker();
        // The counter drops only after a successful spawn, so a failed one leaves the worker
        // counted as resting.
        if (worker == nullptr) return;
        // path_ must still hold the route of the search above, so no other path search may come
        // between the two.
        worker->SetPath(path_, false);
        --restingWorkers;
        building->ShowFaces(restingWorkers);
        RefreshHover();
        worker->SetTaskKind(kToCelebration);
    }
}

// Runs in two phases: while trips are still under way it only prunes the list, and the countdown
// and fireworks begin on the step after the list is found empty.
void GameScreen::CelebrateStep(float dt) {
    if (!winWaitUnits_.empty()) {
        PruneWinWaitList();
        return;
    }
    winCountdown_ -= dt;
    if (winCountdown_ < 0.0f) {
        FinishWin();
        // Leaving the celebrating state matters here: the countdown stays below zero, so another
        // step would call FinishWin again and add a second win window.
        state_ = Over;
        return;
    }
    UpdateFireworks(dt);
    if (!fireworksStarted_) {
        fireworksStarted_ = true;
        GetDarkening()->SetVisible(true);
        Engine::Utils::AnimateColor(GetDarkening(), Engine::Color::FromArgb(0x00000000),
                                    Engine::Color::FromArgb(0x80000000), 1.0f, Engine::kLinear, nullptr);
    }
}

void GameScreen::PruneWinWaitList() {
    std::erase_if(winWaitUnits_,
                  [](Game::Workman* worker) { return !HoldsCelebration(worker->GetAction()); });
}

// Each entry fires once the clock passes its nextTime, then draws a new delay of up to 2.99. At
// clock 5.0 a remainder of 250 puts the next burst at 7.5. The entry's point must be a valid index
// into fireworkPoints_.
void GameScreen::UpdateFireworks(float dt) {
    fireworkClock_ += dt;
    for (FireworkEntry& entry : fireworkSchedule_) {
        if (entry.nextTime >= fireworkClock_) continue;
        fireworkPoints_[static_cast<size_t>(entry.point)]->SetState("SALUT", nullptr);
        entry.nextTime = fireworkClock_ + static_cast<float>(Engine::Utils::StandardRandom() % 300) / 100.0f;
    }
}

void GameScreen::FinishWin() {
    levelOver_ = true;
    if (ambientSound_ != nullptr) ambientSound_->Stop();
    appStopMusic(kLetCurrentTrackEnd);
    // Stops looping sounds only; one-shot effects play to their end.
    StopSounds(GetRoot(), true);
    hud_->paused_ = true;
    AddChildWindow(new WinScreen([this] { ShowStats(); }));
}

bool GameScreen::RecordsSkipped() const {
    return (CheatsEnabled && MapAllLevelsOpen) || levelNumber_ == -1;
}

// Checks levels 0 to 39. Level 40 is left out because it is the one this condition opens.
bool GameScreen::AllLevelsExpert() const {
    for (int level = 0; level < kLastLevel; ++level) {
        if (profile_->GetLevelRecord(level)->compl_ != kExpert) return false;
    }
    return true;
}

void GameScreen::WriteWinRecord() {
    LevelRecord* record = profile_->GetLevelRecord(levelNumber_);
    // A time of -1 means no win is recorded yet. The stored time is whole seconds, rounded down:
    // 95.7 is kept as 95, a later 95.2 does not replace it, and 90.4 does, as 90.
    if (record->time == -1 || static_cast<float>(record->time) > timeElapsed_)
        record->time = static_cast<int>(timeElapsed_);
    // An expert record is never downgraded by a slower replay. Otherwise the win counts as
    // finished, and as expert if timeRemaining_ has not fallen below timeRed_: 30 against 20 is
    // expert, 20 against 30 is not. Relax mode always gives expert.
    if (record->compl_ != kExpert) {
        record->compl_ = kFinished;
        if (timeRemaining_ - timeRed_ >= 0.0f || profile_->mode == Game::EGameMode::RELAX)
            record->compl_ = kExpert;
    }
    // Once earned, this stays set on later wins with fewer secrets. A level with no secrets earns
    // it at once, since 0 equals 0.
    if (!record->allKeys) record->allKeys = secretsFound_ == secretsTotal_;
    record->score = std::max(record->score, LevelScore(MeasureResult()));
    if (levelNumber_ < kLastLevel) {
        // Winning level 39 does not open level 40 by itself; that takes expert on all the levels
        // before it.
        if (levelNumber_ != kLastLevel - 1) {
            LevelRecord* next = profile_->GetLevelRecord(levelNumber_ + 1);
            if (next->compl_ == 0) next->compl_ = 1;
        }
        LevelRecord* last = profile_->GetLevelRecord(kLastLevel);
        // Tested after this win's own compl_ is written, so the win that completes the expert set
        // opens the last level immediately.
        if (AllLevelsExpert() && last->compl_ == 0) last->compl_ = 1;
    }
    profile_->Save();
}

LevelResult GameScreen::MeasureResult() const {
    // The fraction is dropped, so 12.8 left above timeRed_ gives 12. A negative result, level 0
    // and relax mode all give no bonus.
    int timeBonus = static_cast<int>(timeRemaining_ - timeRed_);
    if (timeBonus < 0 || levelNumber_ == 0 || profile_->mode == Game::EGameMode::RELAX) timeBonus = 0;
    const Game::GameResources stock =
        grid_ != nullptr ? grid_->LevelSettings.Resources : Game::GameResources{};
    return {profile_->GetTotalScore(levelNumber_),
            score_,
            timeBonus,
            static_cast<int32_t>(timeElapsed_),
            secretsFound_,
            secretsTotal_,
            stock.Food,
            stock.Wood,
            stock.Stones,
            stock.Money,
            stock.Bombs};
}

void GameScreen::ShowStats() {
    levelResult_ = MeasureResult();
    if (!RecordsSkipped()) {
        // Relies on WinLevel having already written this win's record. Without a full expert set,
        // profile_->level stops advancing at 39; with one, it jumps to 40.
        if (AllLevelsExpert()) {
            profile_->level = kLastLevel;
        } else if (profile_->level != kLastLevel - 1) {
            ++profile_->level;
        }
    }
    AddChildWindow(new StatsScreen(levelResult_));
}

// Unlike a win, a defeat writes nothing to the profile and shows its window at once, with no
// celebration.
void GameScreen::LoseLevel() {
    levelOver_ = true;
    Engine::Utils::PlaySoundEffect("res/sounds/a_defeat.ogg");
    if (ambientSound_ != nullptr) ambientSound_->Stop();
    appStopMusic(kLetCurrentTrackEnd);
    AddChildWindow(new DefeatScreen);
}

void GameScreen::StopSounds(Engine::Actor* root, bool looping) {
    root->ForEachChild(
        [looping](Engine::Actor* actor) {
            // The cast yields null for actors that are not sounds, and those are passed over.
            auto* sound = static_cast<Engine::SoundActor*>(
                mflect::object_cast(actor, Engine::SoundActor::StaticTypeInfo()));
            if (sound != nullptr && sound->Loop == looping) sound->Stop();
            return true;
        },
        true);
}
