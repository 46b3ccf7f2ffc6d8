/*
 * Plays a page by walking keyFrame_ from 0 to the last key frame but one, blending each child
 * between two neighbouring key states. Start sets the key frame and the step clock, Update
 * advances them and calls Interpolate for each child, and the state a step begins with picks the
 * curve. PostDraw then covers the margins. The key-frame count is worked out anew from the
 * children and FrameStates at each use, so changing either affects a running page.
 */
#include "src/widgets/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/media/render/renderer.h"
#include "src/engine/sprite_actor.h"

namespace Game {

namespace {

constexpr uint32_t kBandColour = 0xFFFFFFFF;
constexpr int kAreaWidth = 1024;
constexpr int kAreaHeight = 768;
// The page's cosine runs on this float, not on the float nearest to pi.
constexpr float kCosinePi = 3.1415925f;

// Passes through x1 at t = 0 and x2 at t = 1; x0 and x3 only bend the way between. It can
// overshoot: 0, 10, 10, 0 gives 11.25 at t = 0.5.
float CatmullRom(float x0, float x1, float x2, float x3, float t) {
    return x1 + 0.5f * ((x2 - x0) * t + (2 * x0 - 5 * x1 + 4 * x2 - x3) * t * t +
                        (3 * x1 - x0 - 3 * x2 + x3) * t * t * t);
}

// One value of the four states around a step: position, scale or pivot components and colour
// channels all go through the same rule.
template <class Blend>
Deku2D::Vector2 BlendVectors(const Deku2D::Vector2& v0, const Deku2D::Vector2& v1, const Deku2D::Vector2& v2,
                             const Deku2D::Vector2& v3, Blend blend) {
    return {blend(v0.x, v1.x, v2.x, v3.x), blend(v0.y, v1.y, v2.y, v3.y)};
}

// Clamped before the cast, since converting an out-of-range float to uint8_t is undefined.
// Catmull-Rom over 0, 255, 255, 0 reaches about 286.9 halfway, which becomes 255.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

template <class Blend>
Engine::Color BlendColours(const Engine::Color& c0, const Engine::Color& c1, const Engine::Color& c2,
                           const Engine::Color& c3, Blend blend) {
    auto channel = [&](uint8_t Engine::Color::*member) {
        return Channel(blend(c0.*member, c1.*member, c2.*member, c3.*member));
    };
    return Engine::Color(channel(&Engine::Color::r), channel(&Engine::Color::g), channel(&Engine::Color::b),
                         channel(&Engine::Color::a));
}

}  // namespace

MFLECT_DEFINE_GET_TYPE_INFO(AnimFrameState, "AnimFrameState")
MFLECT_DEFINE_STATIC_TYPE_INFO(AnimationPlayer, "AnimationPlayer")

int AnimationPlayer::KeyFramesPerChild() const {
    const int children = GetChildCount();
    // Whole key frames only: 7 states for 3 children make 2, and the seventh state is not used.
    return children > 0 ? static_cast<int>(FrameStates.size()) / children : 0;
}

float AnimationPlayer::GetStepDuration() const {
    // The step count is one less than the key frames: 8 of them over 7 seconds give steps of 1
    // second.
    const float step = Duration / static_cast<float>(KeyFramesPerChild() - 1);
    return step > 0 ? step : 0.0f;
}

void AnimationPlayer::Start() {
    if (GetChildCount() == 0) return;
    if (KeyFramesPerChild() < 2) {
        logPrintf(
            "Animation player \"%s\" (%s) has %zu key states for %d children, fewer than two each; it "
            "does not start",
            Name.c_str(), Text.c_str(), FrameStates.size(), GetChildCount());
        return;
    }
    keyFrame_ = 0;
    stepTime_ = 0.0f;
    stepDuration_ = GetStepDuration();
}

void AnimationPlayer::Update(float dt) {
    if (paused_) return;
    TransformActor::Update(dt);
    if (keyFrame_ == -1 || GetChildCount() == 0) return;
    const int keyFrames = KeyFramesPerChild();
    // The time past a step's end is dropped, not carried over. With steps of 1 second and a dt of
    // 0.3, t goes 0, 0.3, 0.6, 0.9 and then 0 of the next step.
    if (stepTime_ >= stepDuration_) {
        ++keyFrame_;
        stepTime_ = 0.0f;
        stepDuration_ = GetStepDuration();
    }
    // Children added since the start may leave fewer key frames than the one reached.
    if (keyFrame_ >= keyFrames - 1) {
        keyFrame_ = -1;
        return;
    }
    // Past the check above there are at least two key frames, so the divisor's count is never 0. A
    // Duration of 0 still makes this 0 / 0, and std::clamp lets the NaN through.
    float t = std::clamp(stepTime_ / (Duration / static_cast<float>(keyFrames - 1)), 0.0f, 1.0f);
    if (std::isnan(t)) t = 1.0f;  // a Duration of 0 ends each step at once
    for (int child = 0; child < GetChildCount(); ++child) Interpolate(child, t);
    stepTime_ += dt;
}

void AnimationPlayer::Interpolate(int child, float t) {
    auto* actor = static_cast<Engine::SpriteActor*>(
        mflect::object_cast(GetChild(child), Engine::SpriteActor::StaticTypeInfo()));
    QZ_ASSERT(actor != nullptr);
    const int n = GetChildCount(), last = KeyFramesPerChild() - 1, k = keyFrame_;
    // With 3 children, child 1 at key frame 2 reads elements 4, 7, 10 and 13. At either end of the
    // page the outer index is held to the first or last key frame, so the nearest state is used
    // twice.
    const AnimFrameState& p0 = FrameStates[std::max(k - 1, 0) * n + child];
    const AnimFrameState& p1 = FrameStates[k * n + child];
    const AnimFrameState& p2 = FrameStates[(k + 1) * n + child];
    const AnimFrameState& p3 = FrameStates[std::min(k + 2, last) * n + child];
    auto apply = [&](auto blend) {
        actor->Position = BlendVectors(p0.Position, p1.Position, p2.Position, p3.Position, blend);
        actor->Scale = BlendVectors(p0.Scale, p1.Scale, p2.Scale, p3.Scale, blend);
        actor->Pivot = BlendVectors(p0.Pivot, p1.Pivot, p2.Pivot, p3.Pivot, blend);
        actor->SetColor(BlendColours(p0.Color, p1.Color, p2.Color, p3.Color, blend));
    };
    switch (p1.Interpolation) {
        case AnimFrameState::kLinear:
            apply([t](float, float x1, float x2, float) { return x1 + (x2 - x1) * t; });
            break;
        case AnimFrameState::kCosine: {
            // Runs from 0 to 2, hence the 0.5f below: t = 0.25 covers about 0.15 of the way and t
            // = 0.5 half of it, a slow start and a slow end.
            const float f = 1 - std::cos(t * kCosinePi);
            apply([f](float, float x1, float x2, float) { return x1 + (x2 - x1) * f * 0.5f; });
            break;
        }
        case AnimFrameState::kCatmullRom:
            apply([t](float x0, float x1, float x2, float x3) { return CatmullRom(x0, x1, x2, x3, t); });
            break;
        default:
            appFatalErrorAt("Comic page \"" + GetName() + "\": key frame " + std::to_string(k) +
                                " of child " + std::to_string(child) + " has the Interpolation " +
                                std::to_string(p1.Interpolation) + ", which is none of 0, 1 and 2",
                            __FILE__, __LINE__);
    }
}

// Each overlay value is a band's thickness from its own edge. The defaults leave x from 203 to 822
// and y from 82 to 562 open; the bottom and right bands are given from the outer edge inwards.
void AnimationPlayer::PostDraw() {
    grFillRect(0, 0, kAreaWidth, OverlayTop, kBandColour);
    grFillRect(0, kAreaHeight, kAreaWidth, kAreaHeight - OverlayBottom, kBandColour);
    grFillRect(0, 0, OverlayLeft, kAreaHeight, kBandColour);
    grFillRect(kAreaWidth, 0, kAreaWidth - OverlayRight, kAreaHeight, kBandColour);
}

}  // namespace Game
