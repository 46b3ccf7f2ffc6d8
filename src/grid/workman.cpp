/*
 * Moves a worker along its path, or advances its work on a target, once per Update according to
 * the class of the current action. SetPath and SetAction are independent: the path is walked only
 * while the action is a moving one. Walking is driven by walkTime_, with stepStartTime_ and
 * pathIndex_ marking the step under way and speedSegments_ giving the speed at a moment. Reaching
 * the last cell only sets arrived_; the action callback follows in the next Update that finds a
 * moving action. Finished work calls the same callback at once.
 */
#include "src/grid/workman.h"

#include <cmath>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/data/data_types.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/walk_direction.h"
#include "src/shell/cursors.h"
#include "src/widgets/radial_bar.h"
#include "src/widgets/tooltip.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Workman, Game::Workman, GridObject)

namespace {

constexpr float kCellPixels = 16.0f;
constexpr int kJoy = 20;
constexpr int kToCelebration = 7;
constexpr Engine::Color kNoPathColour = Engine::Color::FromArgb(0xFF3A1000);

Deku2D::Vector2 Pixels(const GridCell& cell) {
    return {cell.Column * kCellPixels, cell.Row * kCellPixels};
}

// At 200 pixels per second a straight step takes 16 / 200 = 0.08 seconds and a diagonal one about
// 0.113.
float StepSeconds(const GridCell& from, const GridCell& to, float speed) {
    const bool diagonal = from.Column != to.Column && from.Row != to.Row;
    return (diagonal ? std::sqrt(2.0f) * kCellPixels : kCellPixels) / speed;
}

bool CarriesBombAction(int action) {
    return action == 5 || action == 13 || action == 19;
}

Deku2D::Vector2 Centre(const Engine::Box& box, const Deku2D::Vector2& position) {
    return {position.x + (box.Min.x + box.Max.x) / 2.0f, position.y + (box.Min.y + box.Max.y) / 2.0f};
}

}  // namespace

const mflect::type_info* Workman::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Workman");
    return typeInfo;
}

const mflect::type_info* Workman::GetTypeInfo() const {
    return StaticTypeInfo();
}

int Workman::ActionFromName(const std::string& name) {
    const int action = FindUnitAction(name);
    if (action < 0) appFatalErrorAt("Unknown unitAction property : " + name, __FILE__, __LINE__);
    return action;
}

void Workman::OnLoaded() {
    GridObject::OnLoaded();
    HideVisualSprites();
    // The sprites are looked up once. Without a visual the flag stays clear, so a later load tries
    // again.
    if (actionSpritesFound_ || GetVisual() == nullptr) return;
    actionSpritesFound_ = true;
    for (int i = 0; i < kUnitActionCount; ++i) {
        const std::string name = UnitActionName(i);
        actionSprites_[i] = Engine::Utils::FindNamed<Engine::SpriteActor>(*GetVisual(), name);
    }
}

Engine::SpriteActor* Workman::GetActionSprite(int action) const {
    return action >= 0 && action < kUnitActionCount ? actionSprites_[action] : nullptr;
}

Engine::SoundActor* Workman::FindFireSound() const {
    // The cast is valid because the predicate accepts only actors that are sound actors.
    return static_cast<Engine::SoundActor*>(FindChildIf(
        [](Engine::Actor* actor) {
            return actor->GetName() == "Fire" &&
                   mflect::object_cast(actor, Engine::SoundActor::StaticTypeInfo()) != nullptr;
        },
        true));
}

void Workman::SetAction(int action) {
    if (action < 0 || action > kNoUnitAction) {
        logPrintf("Workman %s: no unit action %d", UniqueName.c_str(), action);
        return;
    }
    // Reads the carried bombs at this moment, so they must be up to date before the action is set.
    if (CarriesBombAction(action) && carried_.Bombs == 0) {
        Engine::SoundActor* fire = FindFireSound();
        if (fire != nullptr)
            fire->Play();
        else
            logPrintf("Workman %s: no \"Fire\" sound", UniqueName.c_str());
    }
    HideVisualSprites();
    // Stored before the sprite is looked up, so a worker whose sprite is missing still walks or
    // works.
    action_ = action;
    if (action == kNoUnitAction) return;
    Engine::SpriteActor* sprite = actionSprites_[action];
    if (sprite == nullptr) {
        logPrintf("Workman %s: no sprite for %s", UniqueName.c_str(), UnitActionName(action));
        return;
    }
    sprite->SetVisible(true);
    if (action == kJoy) sprite->SetRandomFrame();
    sprite->StartAnimation();
}

void Workman::SetPath(const std::vector<GridCell>& cells, bool stayInPlace) {
    arrived_ = false;
    walkTime_ = 0.0f;
    path_ = cells;
    pathIndex_ = 0;
    stepStartTime_ = 0.0f;
    if (stayInPlace) {
        // The path is kept but not walked: with a moving action, the next Update goes straight to
        // the action callback.
        arrived_ = true;
    } else if (cells.empty()) {
        SetAction(kJoy);
        ShowNoPathTooltip();
    } else {
        HideNoPathTooltip();
        SetPositionAndCell(StandingPosition(cells.front(), cells.front(), 0.0f));
        if (cellCallback_) cellCallback_(this);
        // SetPositionAndCell took the cell from the pixel position, which has the footprint's
        // first cell subtracted. With a footprint starting at (1, 0), path cell (5, 3) came out as
        // (4, 3); this stores the path's own cell.
        cell_ = cells.front();
    }
    SetVisible(true);
    // Start times are measured in walk time, which has just restarted at 0, so older segments no
    // longer apply.
    speedSegments_ = {{speed_, 0.0f}};
}

void Workman::ShowNoPathTooltip() {
    if (noPathTooltip_ != nullptr) return;
    auto* tooltip = new Tooltip;
    noPathTooltip_ = tooltip;
    tooltip->SetTitle("ERROR");
    tooltip->AddText("NO PATH", kNoPathColour);
    InsertChild(tooltip, 0);
    tooltip->PlaceNear(this);
    // Back to the main cursor, shown at once, whatever the pointer showed over the worker.
    Game::SetCursor(CursorMain);
}

void Workman::HideNoPathTooltip() {
    if (noPathTooltip_ == nullptr) return;
    noPathTooltip_->RemoveFromParent();
    delete noPathTooltip_;
    noPathTooltip_ = nullptr;
}

void Workman::SetSpeed(float pixelsPerSecond) {
    speedSegments_.push_back({pixelsPerSecond, walkTime_});
    speed_ = pixelsPerSecond;
}

void Workman::SetActionCallback(const std::string& action, const Engine::Sprite::FinishedCallback& callback) {
    Engine::SpriteActor* sprite = actionSprites_[ActionFromName(action)];
    actionCallbacks_[action] = callback;
    if (sprite != nullptr)
        sprite->SetAnimationFinishedCallback(callback);
    else
        logPrintf("Workman %s: no sprite for %s to call back", UniqueName.c_str(), action.c_str());
}

void Workman::SetIdleDelay(float seconds) {
    idleDelay_ = seconds;
    idling_ = seconds > 0.0f;
}

void Workman::SetPositionAndCell(const Deku2D::Vector2& point) {
    SetPosition(point);
    // The division drops the remainder: the point (40, 20) lies in cell (2, 1).
    cell_ = {static_cast<int>(point.x) / 16, static_cast<int>(point.y) / 16};
}

void Workman::UpdateFacing() {
    if (target_ == nullptr || action_ == kNoUnitAction) return;
    facing_ = DirectionBetween(Centre(GetFootprintBounds(), Position),
                               Centre(target_->GetFootprintBounds(), target_->Position));
    if (Engine::SpriteActor* sprite = actionSprites_[action_])
        sprite->SetSequence(SequenceForDirection(facing_, sprite->GetSprite().GetSequenceCount()));
}

// The factor scales time, not pixels: at 2, an update of 0.1 seconds counts as 0.2 for the walk or
// work and for the grid object's own update.
float Workman::TimeFactor() const {
    switch (ClassOfAction(action_)) {
        case ActionClass::Moving:
            return runSpeedFactor_;
        case ActionClass::Building:
            return buildSpeedFactor_;
        case ActionClass::Chopping:
            return chopSpeedFactor_;
        default:
            return 1.0f;
    }
}

void Workman::Update(float dt) {
    const float step = dt * TimeFactor();
    GridObject::Update(step);
    const ActionClass kind = ClassOfAction(action_);
    if (kind == ActionClass::Moving) {
        if (arrived_) {
            // Both are cleared before the callback, which may call SetPath; clearing them
            // afterwards would undo a new arrival set there. If the callback changes neither path
            // nor action, the worker arrives again in the next update and is reported once more in
            // the one after.
            walkTime_ = 0.0f;
            arrived_ = false;
            if (actionCallback_) actionCallback_(this);
            // A worker with this task kind keeps the facing of its last step instead of turning to
            // its target.
            if (taskKind_ != kToCelebration) UpdateFacing();
            return;
        }
        WalkTo(walkTime_ + step);
        // Added only after WalkTo, which reads the old walkTime_ to find the speed.
        walkTime_ += step;
        facing_ = DirectionBetween(stepFrom_, stepTo_);
        if (Engine::SpriteActor* sprite = actionSprites_[action_]) sprite->SetSequence(facing_);
    } else if (kind == ActionClass::Building || kind == ActionClass::Chopping ||
               kind == ActionClass::PlainWork) {
        Work(step);
    }
}

void Workman::Work(float step) {
    // The bar shows the share done before this step. With 2 seconds of work and steps of 0.5 it
    // shows 0, 0.25, 0.5 and 0.75, and the fourth update calls back. A work time of 0 shows a full
    // bar and finishes at once.
    if (target_ != nullptr && target_->GetProgressBar() != nullptr)
        target_->GetProgressBar()->SetProgress(workTime_ > 0.0f ? workElapsed_ / workTime_ : 1.0f);
    workElapsed_ += step;
    if (workElapsed_ < workTime_) return;
    // Reset before the callback, so the same work starts over if the callback changes nothing.
    workElapsed_ = 0.0f;
    if (actionCallback_) actionCallback_(this);
}

float Workman::SpeedAt(float time) const {
    float speed = speedSegments_.empty() ? speed_ : speedSegments_.front().speed;
    // The last segment that began strictly before the time wins. With 200 from 0 and 100 from 1.0,
    // time 1.0 still gives 200 and 1.1 gives 100. At time 0 none qualifies and the first segment's
    // speed stands.
    for (const SpeedSegment& segment : speedSegments_) {
        if (segment.startTime < time) speed = segment.speed;
    }
    return speed;
}

Deku2D::Vector2 Workman::StandingPosition(const GridCell& from, const GridCell& to, float fraction) const {
    // For a footprint starting at (1, 2), standing on cell (5, 4) puts the position at (64, 32).
    const GridCell offset = Grid.empty() ? GridCell{} : GridCell{Grid.front().Column, Grid.front().Row};
    return {(from.Column + (to.Column - from.Column) * fraction - offset.Column) * kCellPixels,
            (from.Row + (to.Row - from.Row) * fraction - offset.Row) * kCellPixels};
}

void Workman::EnterCell(int index) {
    // Cells are entered only forwards, so none is reported twice on one path.
    if (index <= pathIndex_) return;
    const GridCell& cell = path_[static_cast<size_t>(index)];
    cell_ = cell;
    lastCell_ = cell;
    pathIndex_ = index;
    SetPosition(StandingPosition(cell, cell, 0.0f));
    // Called last, so the callback sees the new cell, path index and position.
    if (cellCallback_) cellCallback_(this);
}

void Workman::WalkTo(float time) {
    if (path_.empty()) return;
    float speed = SpeedAt(walkTime_);
    size_t next = static_cast<size_t>(pathIndex_) + 1;
    // Completes each step the time spans. On four cells in a row at 200 pixels per second, time
    // 0.2 uses up two steps of 0.08 and leaves 0.04, so the worker stands halfway between the
    // third and fourth cells. Each further step takes the speed found at its start.
    while (next < path_.size() && StepSeconds(path_[next - 1], path_[next], speed) < time - stepStartTime_) {
        stepStartTime_ += StepSeconds(path_[next - 1], path_[next], speed);
        speed = SpeedAt(stepStartTime_);
        EnterCell(static_cast<int>(next));
        next = static_cast<size_t>(pathIndex_) + 1;
    }
    const GridCell& current = path_[next - 1];
    if (next < path_.size()) {
        const float fraction = (time - stepStartTime_) / StepSeconds(current, path_[next], speed);
        SetPosition(StandingPosition(current, path_[next], fraction));
        stepFrom_ = Pixels(current);
        stepTo_ = Pixels(path_[next]);
        return;
    }
    SetPosition(StandingPosition(current, current, 0.0f));
    stepTo_ = Pixels(current);
    // A path of one cell has no last step, so stepFrom_ keeps its earlier value.
    if (next >= 2) stepFrom_ = Pixels(path_[next - 2]);
    arrived_ = true;
}

}  // namespace Game
