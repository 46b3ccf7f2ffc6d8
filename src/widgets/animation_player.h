#pragma once
// A comic page: key-frame animations of its children (each a sprite actor), every child moving
// through its key states (position, colour, scale, pivot) over one total duration in evenly
// spaced steps, and four filled bands that mask everything outside the page area.
#include <string>
#include <vector>

#include "src/engine/transform_actor.h"

namespace Game {

// One child's state at one key frame.
class AnimFrameState {
public:
    enum Interpolations : int { kLinear = 0, kCosine = 1, kCatmullRom = 2 };

    virtual ~AnimFrameState() = default;
    // The record registered as "AnimFrameState", looked up once.
    virtual const mflect::type_info* GetTypeInfo() const;

    Engine::Color Color;
    Deku2D::Vector2 Position{0.0f, 0.0f};
    Deku2D::Vector2 Scale{1.0f, 1.0f};
    // Kept; the player spaces its steps evenly.
    float Duration = 1.0f;
    Deku2D::Vector2 Pivot{0.0f, 0.0f};
    // How the child goes on from this state to the next.
    int Interpolation = kLinear;
};

class AnimationPlayer : public Engine::TransformActor {
public:
    // The record registered as "AnimationPlayer", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The bands over the 1024 x 768 design area, whatever the player's position.
    void PostDraw() override;
    // The children, then one step of the key frames; nothing at all while paused.
    void Update(float dt) override;

    // Duration / (key frames per child - 1), or 0 when that is not positive.
    float GetStepDuration() const;
    // From key frame 0. A player without children stays stopped; so does one with fewer than
    // two key states per child, with a log line naming it.
    void Start();
    // -1 while stopped: a page is finished when it is -1 again.
    int GetKeyFrame() const { return keyFrame_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

    // Reflected properties, named as their keys: key-frame-major, the state of child c at key
    // frame k being element k * children + c.
    std::vector<AnimFrameState> FrameStates;
    int OverlayTop = 82;
    int OverlayBottom = 206;
    int OverlayLeft = 203;
    int OverlayRight = 202;
    float Duration = 7.0f;
    // The caption's translation key; the comics screen shows it.
    std::string Text;

private:
    int KeyFramesPerChild() const;
    // Moves child c between key frames keyFrame_ and keyFrame_ + 1 by the step's parameter t.
    void Interpolate(int child, float t);

    int keyFrame_ = -1;
    float stepTime_ = 0.0f;
    float stepDuration_ = 0.0f;
    bool paused_ = false;
};

}  // namespace Game
