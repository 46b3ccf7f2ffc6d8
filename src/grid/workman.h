#pragma once
// A worker: the grid object that walks a path of cells handed to it by the level screen, plays
// one sprite per unit action, faces its way or its target, works on a target for a given time
// while filling the target's progress bar, and reports through the level screen's callbacks.
// Its position is a function of its walk time: a long update catches up every step it spans.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/engine/sprite.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_cell.h"
#include "src/grid/grid_object.h"
#include "src/grid/unit_action.h"

namespace Engine {
class SoundActor;
class SpriteActor;
}  // namespace Engine

namespace Game {

class Workman : public GridObject {
public:
    using WorkmanCallback = std::function<void(Workman*)>;

    // The unit actions that ride a boat: Boat, BoatBag, BoatWood, BoatBomb.
    static bool IsBoatAction(int action) { return action >= 16 && action <= 19; }
    // The index of a unit action name; any other name is fatal.
    static int ActionFromName(const std::string& name);

    // The record registered as "Workman", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The step scaled by the action's factor, the grid object's update, then the walk or the
    // work of the current action.
    void Update(float dt) override;
    // Hides the sprites under "Visual" and, once, finds the sprite of every action there.
    void OnLoaded() override;

    // Shows the action's sprite alone (a random frame for Joy) and starts it; a bomb run without
    // bombs plays "Fire". A missing sprite or sound is logged and skipped; 27 shows none.
    void SetAction(int action);
    int GetAction() const { return action_; }
    // The child sound actor "Fire" (searched through the whole subtree), or null.
    Engine::SoundActor* FindFireSound() const;
    // Starts the path: with stayInPlace the next update arrives without moving; else the worker
    // stands on the first cell and reports it. An empty path makes it cheer under an
    // "ERROR" / "NO PATH" tooltip, its first child, shown once however often the path is empty;
    // the next path that is not empty takes it away. The speed segments restart at the current speed.
    void SetPath(const std::vector<GridCell>& cells, bool stayInPlace);
    // Takes the "NO PATH" tooltip away, as when the worker leaves the map.
    void HideNoPathTooltip();
    // The speed from the current walk time on, in pixels per second.
    void SetSpeed(float pixelsPerSecond);
    // The animation-end callback of the named action's sprite; an unknown name is fatal.
    void SetActionCallback(const std::string& action, const Engine::Sprite::FinishedCallback& callback);
    void SetActionCallback(WorkmanCallback callback) { actionCallback_ = std::move(callback); }
    const WorkmanCallback& GetActionCallback() const { return actionCallback_; }
    void SetCellCallback(WorkmanCallback callback) { cellCallback_ = std::move(callback); }
    void SetIdleDelay(float seconds);
    float GetIdleDelay() const { return idleDelay_; }
    bool IsIdling() const { return idling_; }
    void SetTargetName(const std::string& name) { targetName_ = name; }
    std::string GetTargetName() const { return targetName_; }
    GridCell GetCell() const { return cell_; }
    // The cells of the path set last.
    const std::vector<GridCell>& GetPath() const { return path_; }
    // Moves the worker and takes the cell under the point.
    void SetPositionAndCell(const Deku2D::Vector2& point);
    // Turns the current action's sprite from the worker's footprint towards the target's.
    void UpdateFacing();
    int GetFacing() const { return facing_; }
    bool HasArrived() const { return arrived_; }
    int GetPathIndex() const { return pathIndex_; }

    void SetTarget(GridObject* target) { target_ = target; }
    GridObject* GetTarget() const { return target_; }
    void SetWorkTime(float seconds) { workTime_ = seconds; }
    // The work of the given time begins from nothing done.
    void StartWork(float seconds) {
        workTime_ = seconds;
        workElapsed_ = 0.0f;
    }
    void SetTaskKind(int kind) { taskKind_ = kind; }
    int GetTaskKind() const { return taskKind_; }
    GameResources& Carried() { return carried_; }
    Engine::SpriteActor* GetActionSprite(int action) const;

    // Boat passes: the ends of the ridden boat entered so far, "0" then "1". An end out of that
    // order follows from level geometry (a land bridge, a second boat), so it is logged and
    // leaves the passes as they were.
    void EnterBoat(const std::string& boatKey, const std::string& end);
    // Takes the end off the top; another end on top, or none, is logged and changes nothing.
    void LeaveBoat(const std::string& end);
    bool HasBoatPass(const std::string& end) const;
    const std::string& GetBoatName() const { return boatName_; }

    float runSpeedFactor_ = 1.0f;
    float chopSpeedFactor_ = 1.0f;
    float buildSpeedFactor_ = 1.0f;
    // Cleared by the level screen while the worker crosses a rope.
    int onGround_ = 1;

private:
    void ShowNoPathTooltip();
    struct SpeedSegment {
        float speed;
        float startTime;
    };

    float TimeFactor() const;
    float SpeedAt(float time) const;
    // The position at the fraction of the way between two cells, so that the first footprint
    // cell (or (0, 0) without footprint) stands there.
    Deku2D::Vector2 StandingPosition(const GridCell& from, const GridCell& to, float fraction) const;
    void EnterCell(int index);
    void WalkTo(float time);
    void Work(float step);

    std::string boatName_;
    std::vector<std::string> boatPassInfo;
    WorkmanCallback actionCallback_;
    WorkmanCallback cellCallback_;
    GameResources carried_;
    float idleDelay_ = -1.0f;
    bool idling_ = false;
    std::map<std::string, Engine::Sprite::FinishedCallback> actionCallbacks_;
    std::string targetName_;
    Deku2D::Vector2 stepFrom_{0.0f, 0.0f};
    Deku2D::Vector2 stepTo_{0.0f, 0.0f};
    std::vector<GridCell> path_;
    GridCell cell_;
    int action_ = kNoUnitAction;
    int taskKind_ = 6;  // ToTarget
    float workTime_ = 0.0f;
    float workElapsed_ = 0.0f;
    Engine::SpriteActor* actionSprites_[kUnitActionCount] = {};
    bool actionSpritesFound_ = false;
    GridObject* target_ = nullptr;
    Engine::Actor* noPathTooltip_ = nullptr;
    float speed_ = 200.0f;
    float walkTime_ = 0.0f;
    float stepStartTime_ = 0.0f;
    bool arrived_ = false;
    int pathIndex_ = -1;
    GridCell lastCell_;
    int facing_ = 0;
    std::vector<SpeedSegment> speedSegments_;
};

}  // namespace Game
