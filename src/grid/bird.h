#pragma once
// The hint bird of the level screen: it flies in along a diagonal to a perch, idles there
// with one of two idle animations and flies back out. Not an actor itself: it drives the actor
// it loads from its template, which the level screen adds to the level (and so owns).
#include <functional>
#include <string>
#include <utility>

#include "src/engine/sprite_actor.h"

namespace Game {

class Bird {
public:
    // What the bird asks of the system; tests give their own.
    struct Host {
        std::function<void(int& width, int& height)> desktopSize;
        std::function<void(const std::string& sound)> playSound;
    };
    enum State { kFlyingIn = 0, kPerched = 1, kFlyingAway = 2, kGone = 3 };

    // Loads the actor from "res/json/Levels/templates/Bird.json>0" with its parts "Base"
    // (flying), "Idle1" and "Idle2". A template without them is logged, and the bird stays gone.
    Bird();
    explicit Bird(Host host);
    virtual ~Bird() = default;
    Bird(const Bird&) = delete;
    Bird& operator=(const Bird&) = delete;

    // With a perch: starts the flight in from a home point on the diagonal through it. With
    // null: shows the actor, and a perched bird flies back home.
    void SetTarget(Engine::TransformActor* perch);
    void SetOnLanded(std::function<void()> callable) { onLanded_ = std::move(callable); }
    Engine::TransformActor* GetTarget() const { return perch_; }
    // The perch gave way to another object: the bird goes on to that one as it was. With none,
    // a bird on its way in or perched turns home and keeps no perch.
    void ReplacePerch(Engine::TransformActor* perch);
    std::pair<std::string, int> GetOffer() const { return {offerKind_, offerLevel_}; }
    // The fly sound on entering the screen, then the flight, the landing or the idling.
    virtual void Update(float dt);

    int GetState() const { return state_; }
    Deku2D::Vector2 GetHome() const { return home_; }
    int GetIdleIndex() const { return idleIndex_; }
    float GetIdleThreshold() const { return idleThreshold_; }
    Engine::TransformActor* GetActor() const { return actor_; }
    Engine::SpriteActor* GetPart(int index) const { return parts_[index]; }

    // Pixels per second, set by the level screen.
    float speed_ = 0.0f;
    // The building kind and level whose offer the bird brings, kept by the level screen.
    std::string offerKind_;
    int offerLevel_ = -1;

private:
    bool HasParts() const { return parts_[0] != nullptr && parts_[1] != nullptr && parts_[2] != nullptr; }
    // One step towards the goal, never past it; true on arrival within 5 pixels.
    bool FlyTowards(const Deku2D::Vector2& goal, float dt);
    void Idle(float dt);
    void ShowNewIdlePart();

    Host host_;
    bool soundPlayed_ = false;
    std::function<void()> onLanded_;
    int state_ = kGone;
    Engine::TransformActor* perch_ = nullptr;
    Deku2D::Vector2 home_{0.0f, 0.0f};
    Deku2D::Vector2 direction_{0.0f, 0.0f};
    float idleThreshold_ = 0.0f;
    float idleElapsed_ = 0.0f;
    // "Base", "Idle1", "Idle2": the idle index names the idle part shown.
    Engine::SpriteActor* parts_[3] = {};
    int idleIndex_ = 0;
    Engine::TransformActor* actor_ = nullptr;
};

}  // namespace Game
