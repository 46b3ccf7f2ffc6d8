// The level screen's fixed step: focus, deferred completions, the state machine, the playing
// step and the level clock.
#include <algorithm>
#include <string>

#include "engine/media/sound/music.h"
#include "src/engine/animation/animate.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/bird.h"
#include "src/grid/bomb.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "src/widgets/radial_bar.h"

namespace {

// Carries one frame from the focus test through the deferred worker reports and the state switch
// to the playing step, where time-outs, workers, bombs and pickups act before the HUD and the
// clock are brought up to date. Callbacks run along the way can change state_, the grid or the
// lists, so the code reads these again after such calls. A defeat takes three frames: the clock
// reaches zero, the next step sets Lost, and the one after calls LoseLevel.
constexpr int kLetCurrentTrackEnd = 8;
// In ARGB order red and green drop to 203 and blue to 228 from the 255 of white, so the grid turns
// bluish.
constexpr uint32_t kNightTint = 0xFFCBCBE4;
constexpr float kEveningSeconds = 5.0f;

// One flag for the whole program: the application was active on the previous frame.
bool gWasActive = true;

// The entries of the snapshot still in the live list, each walked once even when a callback
// changes the list; an entry gone from the list is never touched.
template <class T, class Each>
void ForEachStillListed(const std::vector<T*>& live, Each each) {
    const std::vector<T*> snapshot = live;
    for (T* entry : snapshot) {
        if (std::find(live.begin(), live.end(), entry) != live.end()) each(entry);
    }
}

std::vector<Game::GridObject*> GridObjectChildren(const Game::Grid& grid) {
    std::vector<Game::GridObject*> objects;
    for (int i = 0; i < grid.GetChildCount(); ++i) {
        Engine::Actor* child = grid.GetChild(i);
        if (auto* object = static_cast<Game::GridObject*>(
                mflect::object_cast(child, Game::GridObject::StaticTypeInfo())))
            objects.push_back(object);
    }
    return objects;
}

}  // namespace

void GameScreen::OnUpdate(float dt) {
    if (!AppActive) {
        // gWasActive is cleared below, so the menu opens on the first inactive frame alone; the
        // range test relies on the order of the state values between Playing and Won.
        if (gWasActive && state_ >= Playing && state_ <= Won) hud_->OpenInGameMenu();
        if (appIsMusicPlaying()) appStopMusic(kLetCurrentTrackEnd);
        gWasActive = false;
        return;
    }
    gWasActive = true;

    // Taken out before the calls, so a worker deferred again by its own report waits for the next
    // frame instead of growing the list being walked.
    const std::vector<Game::Workman*> deferred = std::move(deferredUnits_);
    deferredUnits_.clear();
    for (Game::Workman* worker : deferred) {
        if (const Game::Workman::WorkmanCallback& report = worker->GetActionCallback()) report(worker);
    }

    // Sampled after the reports, so a change they make counts now, and before the switch, so a
    // step that began in another state does not enter the playing step.
    const bool wasPlaying = state_ == Playing;
    switch (state_) {
        case Lost:
            LoseLevel();
            state_ = Over;
            return;
        case Won:
            StartWin();
            break;
        case Celebrating:
            CelebrateStep(dt);
            break;
        default:
            break;
    }
    UpdateBriefingComets(dt);
    if (!wasPlaying) {
        if (state_ == Celebrating) {
            UpdateDecorativeBirds(dt);
            UpdateHintBird(dt);
        }
        return;
    }
    RunPlayingStep(dt);
    UpdateShadows();
}

void GameScreen::RunPlayingStep(float dt) {
    if (npc_ != nullptr && npc_->GetTransformTo() != "nothing" && npc_->GetTransformTo() != "Nothing") {
        Game::GridObject* npc = npc_;
        // Cleared before the call, so the transformation is asked for once even when TransformTo
        // returns null.
        npc_ = nullptr;
        if (Game::GridObject* transformed = npc->TransformTo([this] { OnNpcTransformed(); })) {
            ReleaseObject(npc, transformed);
            transformed->RestartVisuals();
        }
    }
    RunTimeouts(dt);
    if (grid_ == nullptr) return;
    // The last test keeps the division below from a zero time-out: 3 of 12 seconds elapsed gives a
    // progress of 0.25.
    if (tavern_ != nullptr && tavern_->GetProgressBar() != nullptr &&
        tavern_->GetProgressBar()->IsVisible() && tavern_->InternalTimeout > 0.0f) {
        tavern_->GetProgressBar()->SetProgress(tavern_->timeoutElapsed_ / tavern_->InternalTimeout);
    }
    UpdateDecorativeBirds(dt);
    UpdateWeather(dt);
    ProcessAutoPickups();
    UpdateSlotRestorations(dt);
    TryFirstQueuedOrder();
    UpdateIdleWorkers(dt);
    UpdateAmbientAnimations(dt);
    UpdateTimedRemovals(dt);
    UpdateAmbientActivations(dt);
    UpdateHintBird(dt);
    UpdateShake(dt);
    RunBombs(dt);
    UpdateBonusPickups(dt);
    UpdateAltars(dt);
    UpdateTutorialTimers(dt);
    UpdateTaskComets(dt);
    hintTimer_ += dt;
    if (hintTimer_ > hintInterval_) ShowBuildHints();
    RetryTavernWait();
    hud_->scoreText_->SetText(std::to_string(score_));
    UpdateClock(dt);
    hud_->SetResourceCounts(grid_->LevelSettings.Resources, GetStorageLimits());
    LeaveHiddenHover();
}

void GameScreen::RunTimeouts(float dt) {
    if (grid_ == nullptr) return;
    // A time-out may insert a product as the grid's first child or replace a child.
    const std::vector<Game::GridObject*> objects = GridObjectChildren(*grid_);
    for (Game::GridObject* object : objects) {
        // An earlier time-out in this walk may have taken the object off the grid, so its place is
        // looked up before it is used.
        if (grid_->IndexOf(object) != -1) object->UpdateTimeout(dt);
    }
}

void GameScreen::RunBombs(float dt) {
    // A fuse that runs out deletes its bomb and itself; its callback takes it out of the list.
    ForEachStillListed(bombs_, [dt](Game::Bomb* bomb) { bomb->Update(dt); });
}

void GameScreen::RetryTavernWait() {
    if (!tavernWaiting_) return;
    const bool storehouseWorker =
        storehouse_ != nullptr && storehouse_->Level > 0 && storehouseFreeWorkers_ > 0;
    if (campFreeWorkers_ > 0 || storehouseWorker || GetFreeWorkerCount() != 0) {
        // The flag drops only when SendWorkerToTavern reports success, so a failed attempt is
        // repeated on a later step.
        if (SendWorkerToTavern()) tavernWaiting_ = false;
    }
}

void GameScreen::UpdateClock(float dt) {
    // A win earlier in this step has stopped the clock: its record is written with this time,
    // and a defeat can no longer follow it.
    if (state_ != Playing) return;
    // This mode does not set Lost: at zero the clock simply rests, and a frozen clock holds back
    // the elapsed time too, which the timed branch below keeps counting.
    if (profile_->mode == Game::EGameMode::RELAX) {
        if (timeRemaining_ > 0.0f && !clockFrozen_) {
            timeRemaining_ = std::max(0.0f, timeRemaining_ - dt);
            timeElapsed_ += dt;
        }
        hud_->UpdateManaBar();
        return;
    }
    if (timeRemaining_ > 0.0f) {
        hud_->SetTimeBar(timeRemaining_, timeGreen_, timeRed_);
        hud_->UpdateManaBar();
        if (!clockFrozen_) {
            timeRemaining_ = std::max(0.0f, timeRemaining_ - dt);
            // With 60 green and 30 red seconds the evening begins once 30 remain; the flag keeps
            // it to one start.
            if (!eveningStarted_ && timeRed_ >= timeRemaining_) StartEvening();
        }
        timeElapsed_ = std::min(timeElapsed_ + dt, timeGreen_ + timeRed_);
    } else if (timeGreen_ != 0.0f) {
        // Reached on the step after the clock hits zero; a level with no green time cannot be lost
        // here.
        state_ = Lost;
    }
}

void GameScreen::StartEvening() {
    eveningStarted_ = true;
    Engine::Utils::PlaySoundEffect("res/sounds/a_evening.ogg");
    Engine::Utils::FadeOut(hud_->sunHolder_, kEveningSeconds, nullptr);
    hud_->ShowNightTooltip();
    Engine::Utils::AnimateColor(grid_, Engine::Color::FromArgb(0xFFFFFFFF),
                                Engine::Color::FromArgb(kNightTint), kEveningSeconds, Engine::kLinear,
                                nullptr);
}

void GameScreen::UpdateShadows() {
    for (Game::Workman* worker : units_) {
        const bool shaded = grid_ != nullptr && grid_->IsInShadow(*worker);
        // White is written whenever the worker is outside a shadow, so one that leaves a shadow
        // regains its own colours.
        worker->SetColor(shaded ? gameSettings_.ShadowColor : Engine::Color::FromArgb(0xFFFFFFFF));
    }
}
