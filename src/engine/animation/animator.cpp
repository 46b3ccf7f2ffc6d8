/*
 * Moves one reflected property of an actor along key values as time passes. Construction finds the
 * property, attaches the animator to its target and writes the first value; each update then turns
 * elapsed time into a segment and a fraction, blends, and writes the result through the property's
 * setter. The last update writes the final value exactly, runs the completion and queues the
 * animator for deletion, in that order.
 */
#include "src/engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log/crash_report.h"

namespace Engine {

namespace {

constexpr float kPi = 3.1415925f;

// Compared with the property's type name. The general form answers "Vector2" for any T but Color,
// so a further value type needs its own specialization.
template <class T>
constexpr const char* kValueTypeName = "Vector2";
template <>
constexpr const char* kValueTypeName<Engine::Color> = "Color";

// One channel or component between p1 and p2.
float Blend(int interpolation, float p0, float p1, float p2, float p3, float t) {
    switch (interpolation) {
        case kLinear:
            return p1 + (p2 - p1) * t;
        case kCosine:
            // Eases in and out: a fraction of 0.25 covers about 0.146 of the way, 0.5 exactly
            // half.
            return p1 + (p2 - p1) * (1.0f - std::cos(t * kPi)) * 0.5f;
        default:  // kCatmullRom
            // Gives p1 at t = 0 and p2 at t = 1, but may overshoot between them: 0, 100, 100, 0 at
            // t = 0.5 gives 112.5.
            return p1 + 0.5f * ((p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                                (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
    }
}

// Blend treats every other value as the spline, so both Interpolate forms must ask this first.
bool IsKnown(int interpolation) {
    return interpolation == kLinear || interpolation == kCosine || interpolation == kCatmullRom;
}

uint8_t Channel(int interpolation, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3, float t) {
    // The clamp must come before the cast, since a spline can leave the range of a byte; the
    // fraction is cut, so 127.5 becomes 127.
    return static_cast<uint8_t>(std::clamp(Blend(interpolation, p0, p1, p2, p3, t), 0.0f, 255.0f));
}

// Runs inside the initializer list, before the target's type is asked for; a check in the
// constructor's body would come too late.
Actor* RequireTarget(Actor* actor) {
    QZ_ASSERT(actor != nullptr);
    return actor;
}

}  // namespace

Engine::Color Interpolate(int interpolation, const Engine::Color& p0, const Engine::Color& p1,
                          const Engine::Color& p2, const Engine::Color& p3, float t) {
    if (!IsKnown(interpolation)) return Engine::Color();
    return Engine::Color(
        Channel(interpolation, p0.r, p1.r, p2.r, p3.r, t), Channel(interpolation, p0.g, p1.g, p2.g, p3.g, t),
        Channel(interpolation, p0.b, p1.b, p2.b, p3.b, t), Channel(interpolation, p0.a, p1.a, p2.a, p3.a, t));
}

Deku2D::Vector2 Interpolate(int interpolation, const Deku2D::Vector2& p0, const Deku2D::Vector2& p1,
                            const Deku2D::Vector2& p2, const Deku2D::Vector2& p3, float t) {
    if (!IsKnown(interpolation)) return {0.0f, 0.0f};
    return {Blend(interpolation, p0.x, p1.x, p2.x, p3.x, t), Blend(interpolation, p0.y, p1.y, p2.y, p3.y, t)};
}

Animator::Animator(Actor* target, const std::string& propertyName, float duration, int interpolation,
                   OnFinished onFinished)
    : tweenDuration_(duration),
      tweenTarget_(target),
      onFinished_(std::move(onFinished)),
      property_(RequireTarget(target)->GetTypeInfo()->find_property_info(propertyName)),
      interpolation_(interpolation) {
    QZ_ASSERT(property_ != nullptr);
    // The target now owns the animator, so both go together. Its other children move up one index
    // while the animator lives, which shifts numeric paths into the target.
    target->InsertChild(this, 0);
}

const mflect::type_info* Animator::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Animator");
    return typeInfo;
}

const mflect::type_info* Animator::GetTypeInfo() const {
    return StaticTypeInfo();
}

template <class T>
TypedAnimator<T>::TypedAnimator(Actor* target, const std::string& propertyName, const std::vector<T>& points,
                                float duration, int interpolation, OnFinished onFinished)
    : Animator(target, propertyName, duration, interpolation, std::move(onFinished)), points_(points) {
    QZ_ASSERT(points_.size() >= 2);
    // Apply passes the bare address of a T to the setter, so a mismatched type has to stop here.
    QZ_ASSERT(std::strcmp(property_->type_name(), kValueTypeName<T>) == 0);
    Apply(points_.front());
}

template <class T>
void TypedAnimator<T>::Apply(T value) {
    property_->set_value(tweenTarget_, &value);
}

template <class T>
void TypedAnimator<T>::Update(float dt) {
    tweenTime_ += dt;
    // A zero duration ends here on the first update, before the divisions below.
    if (tweenTime_ >= tweenDuration_) {
        Apply(points_.back());
        // The completion already sees the final value. It must leave this animator alive and
        // attached, because ScheduleDelete needs the parent.
        if (onFinished_) onFinished_(this);
        ScheduleDelete();
        return;
    }
    const int last = static_cast<int>(points_.size()) - 1;
    const float segment = tweenDuration_ / static_cast<float>(last);
    // Three points over 4 s make segments of 2 s: at 3 s, d is 1 and t is 0.5. The min keeps d + 1
    // a valid point if the division rounds up to last.
    const int d = std::min(static_cast<int>(std::floor(tweenTime_ / segment)), last - 1);
    const float t = (tweenTime_ - static_cast<float>(d) * segment) / segment;
    const auto at = [&](int k) { return points_[static_cast<size_t>(k)]; };
    // At either end the missing neighbour is replaced by the end point itself.
    Apply(Interpolate(interpolation_, d == 0 ? at(d) : at(d - 1), at(d), at(d + 1),
                      d == last - 1 ? at(d + 1) : at(d + 2), t));
}

// The member definitions live in this file, so another T needs a line here and its extern twin in
// the header.
template class TypedAnimator<Engine::Color>;
template class TypedAnimator<Deku2D::Vector2>;

}  // namespace Engine
