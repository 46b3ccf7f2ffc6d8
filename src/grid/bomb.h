#pragma once
// The fuse of a placed bomb: it counts down on a display object's progress bar and, once it
// runs out, takes the bomb off the grid, tells its owner and deletes the bomb and itself.
#include <functional>
#include <utility>

namespace Game {

class GridObject;

class Bomb {
public:
    // Called when the fuse runs out, after the bomb object left its parent and before it is
    // deleted; the owner drops every pointer to the fuse here.
    using Callback = std::function<void(Bomb*)>;

    // Keeps the object and clears its DrawGrid; a null object is fatal.
    explicit Bomb(GridObject* bombObject);
    virtual ~Bomb() = default;
    Bomb(const Bomb&) = delete;
    Bomb& operator=(const Bomb&) = delete;

    // Nothing while paused or without a display object. Without a callback the fuse counts on.
    virtual void Update(float dt);
    void SetCallback(Callback callback) { callback_ = std::move(callback); }
    float GetElapsed() const { return elapsed_; }
    GridObject* GetBombObject() const { return bombObject_; }

    // Set by the level screen: the object whose progress bar shows the fuse, the seconds until
    // the explosion, and the pause.
    GridObject* displayObject_ = nullptr;
    float fuseTime_ = 0.0f;
    bool paused_ = false;

private:
    Callback callback_;
    float elapsed_ = 0.0f;
    GridObject* bombObject_;
};

}  // namespace Game
