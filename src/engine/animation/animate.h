#pragma once
// Helpers that start the common tweens. Each animator belongs to the actor tree from then on;
// durations are in seconds.
#include <vector>

#include "src/engine/animation/animator.h"

namespace Engine::Utils {

void AnimateColor(Actor* actor, const Engine::Color& from, const Engine::Color& to, float duration,
                  int interpolation, Animator::OnFinished onFinished);
void AnimateColorPath(Actor* actor, const std::vector<Engine::Color>& colors, float duration,
                      int interpolation, Animator::OnFinished onFinished);
void AnimatePosition(Actor* actor, const std::vector<Deku2D::Vector2>& points, float duration,
                     int interpolation, Animator::OnFinished onFinished);
void AnimateScale(Actor* actor, const std::vector<Deku2D::Vector2>& points, float duration, int interpolation,
                  Animator::OnFinished onFinished);

// Shows the actor, then takes its colour linearly from transparent white to opaque white (any
// tint is replaced). A null actor is fatal.
void FadeIn(Actor* actor, float duration, Animator::OnFinished onFinished);
// Shows the actor, takes it from opaque to transparent white, then hides it and runs the
// completion. A null actor is fatal.
void FadeOut(Actor* actor, float duration, Animator::OnFinished onFinished);

// White from the actor's alpha a to 255 - a, linearly.
void SwingAlpha(Actor* actor, float duration, Animator::OnFinished onFinished);
// The completion of a glow's swing: it starts the next swing on the same target, from the
// target's current alpha a to 255 - a over the given time, with itself as the completion. The
// hook, when given, sees the target first.
Animator::OnFinished GlowSwing(float duration, void (*beforeSwing)(Actor*) = nullptr);

}  // namespace Engine::Utils
