/*
 * Flies, lands and idles a loaded actor as a state machine stepped by Update. SetTarget chooses
 * the start, direction and state of a flight; Update moves the actor through FlyTowards, reports
 * the landing and then runs Idle until the perch is taken away. The direction is set when a flight
 * begins or its perch is replaced, not per step, so a perch that moves in between is not aimed at
 * anew. With an incomplete template SetTarget and Update return at once.
 */
#include "src/grid/bird.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/random.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid_object.h"
#include "src/grid/level_screen_templates.h"

namespace Game {

namespace {

constexpr const char* kFlySound = "res/sounds/a_bird_fly.ogg";
constexpr const char* kPartNames[3] = {"Base", "Idle1", "Idle2"};

float Distance(const Deku2D::Vector2& a, const Deku2D::Vector2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// (0, 0) for two equal points.
Deku2D::Vector2 UnitVector(const Deku2D::Vector2& from, const Deku2D::Vector2& to) {
    const float length = Distance(from, to);
    if (!(length > 0.0f)) return {0.0f, 0.0f};
    return {(to.x - from.x) / length, (to.y - from.y) / length};
}

Bird::Host SystemHost() {
    return {appGetDesktopSize, [](const std::string& sound) { Engine::Utils::PlaySoundEffect(sound); }};
}

void Start(Engine::SpriteActor* part, int sequence) {
    part->SetSequence(sequence);
    part->StartAnimation();
    part->SetVisible(true);
}

void Stop(Engine::SpriteActor* part) {
    part->StopAnimation();
    part->SetVisible(false);
}

}  // namespace

Bird::Bird() : Bird(SystemHost()) {}

Bird::Bird(Host host) : host_(std::move(host)) {
    Engine::Actor* loaded = Engine::Utils::LoadActorOrLog(kBirdTemplate);
    actor_ = static_cast<Engine::TransformActor*>(
        mflect::object_cast(loaded, Engine::TransformActor::StaticTypeInfo()));
    // Ownership stays here after a failed cast, so the loaded actor is deleted; the parts stay
    // null and HasParts turns later calls away.
    if (actor_ == nullptr) {
        delete loaded;
        logPrintf("Bird: %s is no actor with a position; the bird stays away", kBirdTemplate);
        return;
    }
    if (auto* object = mflect::object_cast(actor_, GridObject::StaticTypeInfo()))
        static_cast<GridObject*>(object)->DrawGrid = false;
    for (int i = 0; i < 3; ++i) {
        parts_[i] = Engine::Utils::FindNamed<Engine::SpriteActor>(*actor_, kPartNames[i]);
        if (parts_[i] == nullptr)
            logPrintf("Bird: %s has no sprite \"%s\"; the bird stays away", kBirdTemplate, kPartNames[i]);
    }
}

void Bird::SetTarget(Engine::TransformActor* perch) {
    if (!HasParts()) return;
    if (perch == nullptr) {
        actor_->SetVisible(true);
        // A bird flying in keeps its perch and goes on; one leaving or gone keeps its state.
        if (state_ != kPerched) return;
        // Played directly, because the flag that Update tests is reset only for a flight in.
        host_.playSound(kFlySound);
        state_ = kFlyingAway;
        if (idleIndex_ != 0) Stop(parts_[idleIndex_]);
        Start(parts_[0], 1);
        // Reads the old perch, which must therefore still exist here, also when
        // ReplacePerch(nullptr) leads to this call.
        direction_ = UnitVector(perch_->Position, home_);
        perch_ = nullptr;
        return;
    }
    soundPlayed_ = false;
    state_ = kFlyingIn;
    perch_ = perch;
    const float tx = perch->Position.x, ty = perch->Position.y;
    int desktopWidth = 0, desktopHeight = 0;
    host_.desktopSize(desktopWidth, desktopHeight);
    const float shift = ty > tx ? static_cast<float>(desktopWidth - 1024) : 100.0f;
    // Going back along the diagonal keeps x and y equally far from the perch: (300, 500) on a
    // desktop 1920 wide gives (0, 200), less the shift 896, so home is (-896, -696), 1196 away on
    // both axes.
    home_ = ty > tx ? Deku2D::Vector2{0.0f, ty - tx} : Deku2D::Vector2{tx - ty, 0.0f};
    home_ = {home_.x - shift, home_.y - shift};
    direction_ = UnitVector(home_, perch->Position);
    actor_->SetPosition(home_);
    actor_->SetVisible(true);
    Start(parts_[0], 0);
}

void Bird::ReplacePerch(Engine::TransformActor* perch) {
    if (perch != nullptr) {
        perch_ = perch;
        // Aimed from the present position, since the bird has already left home.
        if (state_ == kFlyingIn) direction_ = UnitVector(actor_->Position, perch->Position);
        return;
    }
    if (state_ == kPerched) return SetTarget(nullptr);
    if (state_ == kFlyingIn) {
        state_ = kFlyingAway;
        direction_ = UnitVector(actor_->Position, home_);
    }
    perch_ = nullptr;
}

bool Bird::FlyTowards(const Deku2D::Vector2& goal, float dt) {
    const Deku2D::Vector2 at = actor_->Position;
    // Capped at the distance left: 30 pixels away at speed 200 and dt 0.1 the step is 20, the next
    // one 10, which ends on the goal.
    const float step = std::min(speed_ * dt, Distance(at, goal));
    const Deku2D::Vector2 next{at.x + direction_.x * step, at.y + direction_.y * step};
    if (Distance(next, goal) <= 5.0f) {
        actor_->SetPosition(goal);
        return true;
    }
    actor_->SetPosition(next);
    return false;
}

void Bird::Update(float dt) {
    if (!HasParts()) return;
    const Deku2D::Vector2 at = actor_->Position;
    if (!soundPlayed_ && at.x > -180.0f && at.x < 1366.0f && at.y > 0.0f && at.y < 786.0f) {
        host_.playSound(kFlySound);
        soundPlayed_ = true;
    }
    switch (state_) {
        case kFlyingIn:
            if (perch_ == nullptr || !FlyTowards(perch_->Position, dt)) return;
            // Set before the callback runs, so that a SetTarget(nullptr) made in it finds a
            // perched bird.
            state_ = kPerched;
            // The flying part is hidden but its animation keeps running, which tells Idle that the
            // bird has just landed.
            parts_[0]->SetVisible(false);
            if (onLanded_) onLanded_();
            return;
        case kPerched:
            if (perch_ != nullptr) Idle(dt);
            return;
        case kFlyingAway:
            if (!FlyTowards(home_, dt)) return;
            state_ = kGone;
            actor_->SetVisible(false);
            return;
        default:
            return;
    }
}

void Bird::Idle(float dt) {
    // True on the first idle step after a landing; stopping the animation here makes later steps
    // take the timed branch.
    if (parts_[0]->IsAnimationStarted()) {
        parts_[0]->StopAnimation();
        idleElapsed_ = 0.0f;
        ShowNewIdlePart();
        return;
    }
    idleElapsed_ += dt;
    if (!(idleElapsed_ > idleThreshold_)) return;
    idleElapsed_ = 0.0f;
    if (idleIndex_ != 0) Stop(parts_[idleIndex_]);
    ShowNewIdlePart();
}

void Bird::ShowNewIdlePart() {
    // Whole seconds below 10; at 0 the next step with a positive dt already changes the part. The
    // same part may be drawn twice running.
    idleThreshold_ = static_cast<float>(Engine::Utils::StandardRandom() % 10);
    idleIndex_ = 1 + Engine::Utils::StandardRandom() % 2;
    parts_[idleIndex_]->StartAnimation();
    parts_[idleIndex_]->SetVisible(true);
}

}  // namespace Game
