/*
 * Starts animators on an actor's reflected colour, position or scale and chains further work
 * through their completions. The helpers all end in one template that creates the animator, which
 * attaches itself to the actor, so callers get nothing to hold or delete. The fades add visibility
 * changes around a colour tween. A swing picks its far end from the actor's present alpha, so
 * repeated swings alternate without a stored direction.
 */
#include "src/engine/animation/animate.h"

#include "engine/core/log/crash_report.h"

namespace Engine::Utils {

namespace {

constexpr Engine::Color kOpaqueWhite = Engine::Color::FromArgb(0xFFFFFFFF);
// White with zero alpha keeps red, green and blue at 255 through a fade, so only the alpha moves.
constexpr Engine::Color kClearWhite = Engine::Color::FromArgb(0x00FFFFFF);

template <class T>
void Animate(Actor* actor, const char* property, const std::vector<T>& points, float duration,
             int interpolation, Animator::OnFinished onFinished) {
    new TypedAnimator<T>(actor, property, points, duration, interpolation, std::move(onFinished));
}

}  // namespace

void AnimateColor(Actor* actor, const Engine::Color& from, const Engine::Color& to, float duration,
                  int interpolation, Animator::OnFinished onFinished) {
    // T is spelled out because it cannot be deduced from a braced list.
    Animate<Engine::Color>(actor, "Color", {from, to}, duration, interpolation, std::move(onFinished));
}

void AnimateColorPath(Actor* actor, const std::vector<Engine::Color>& colors, float duration,
                      int interpolation, Animator::OnFinished onFinished) {
    Animate(actor, "Color", colors, duration, interpolation, std::move(onFinished));
}

void AnimatePosition(Actor* actor, const std::vector<Deku2D::Vector2>& points, float duration,
                     int interpolation, Animator::OnFinished onFinished) {
    Animate(actor, "Position", points, duration, interpolation, std::move(onFinished));
}

void AnimateScale(Actor* actor, const std::vector<Deku2D::Vector2>& points, float duration, int interpolation,
                  Animator::OnFinished onFinished) {
    Animate(actor, "Scale", points, duration, interpolation, std::move(onFinished));
}

void FadeIn(Actor* actor, float duration, Animator::OnFinished onFinished) {
    QZ_ASSERT(actor != nullptr);
    actor->SetVisible(true);
    AnimateColor(actor, kClearWhite, kOpaqueWhite, duration, kLinear, std::move(onFinished));
}

void FadeOut(Actor* actor, float duration, Animator::OnFinished onFinished) {
    QZ_ASSERT(actor != nullptr);
    actor->SetVisible(true);
    // The actor is hidden before the caller's completion runs, so that completion may show it
    // again. GetOnFinished on this animator answers the wrapper, hiding included.
    AnimateColor(actor, kOpaqueWhite, kClearWhite, duration, kLinear,
                 [onFinished = std::move(onFinished)](Animator* animator) {
                     animator->GetTarget()->SetVisible(false);
                     if (onFinished) onFinished(animator);
                 });
}

void SwingAlpha(Actor* actor, float duration, Animator::OnFinished onFinished) {
    const uint8_t alpha = actor->Color.a;
    // Alpha 255 heads for 0 and 64 for 191; any tint is lost at once, as the first point is
    // applied on construction.
    AnimateColor(actor, Engine::Color(255, 255, 255, alpha),
                 Engine::Color(255, 255, 255, static_cast<uint8_t>(255 - alpha)), duration, kLinear,
                 std::move(onFinished));
}

Animator::OnFinished GlowSwing(float duration, void (*beforeSwing)(Actor*)) {
    return [duration, beforeSwing](Animator* animator) {
        Actor* target = animator->GetTarget();
        if (beforeSwing != nullptr) beforeSwing(target);
        // GetOnFinished returns a copy, so the completion outlives the finished animator. The new
        // animator joins the target during the target's update and first advances in the next one.
        SwingAlpha(target, duration, animator->GetOnFinished());
    };
}

}  // namespace Engine::Utils
