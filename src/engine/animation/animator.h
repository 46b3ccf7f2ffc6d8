#pragma once
// Small tweens that change one reflected property of an actor ("Color", "Position", "Scale")
// along key values over a duration. An animator is a child of the actor it animates (inserted
// as child 0), is updated with it and deletes itself at the end.
#include <functional>
#include <string>
#include <vector>

#include "mflect/property_info.h"
#include "src/engine/actor.h"

namespace Engine {

enum Interpolations : int { kLinear = 0, kCosine = 1, kCatmullRom = 2 };

class Animator : public Actor {
public:
    using OnFinished = std::function<void(Animator*)>;

    // Made by name: no target, no property; it does nothing.
    Animator() = default;
    // Finds the property on the target's type or its bases and inserts itself as the target's
    // child 0. A null target and one without the property are fatal.
    Animator(Actor* target, const std::string& propertyName, float duration, int interpolation,
             OnFinished onFinished);

    // The record registered as "Animator", also for the typed forms.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    OnFinished GetOnFinished() const { return onFinished_; }
    Actor* GetTarget() const { return tweenTarget_; }

protected:
    float tweenTime_ = 0.0f;
    float tweenDuration_ = 0.0f;
    Actor* tweenTarget_ = nullptr;
    OnFinished onFinished_;
    const mflect::property_info* property_ = nullptr;
    int interpolation_ = kLinear;
};

// T is Engine::Color or Deku2D::Vector2. Key value k is reached at k * duration / (points - 1).
template <class T>
class TypedAnimator : public Animator {
public:
    // Fewer than two points and a property of another value type are fatal;
    // the property takes the first point at once.
    TypedAnimator(Actor* target, const std::string& propertyName, const std::vector<T>& points,
                  float duration, int interpolation, OnFinished onFinished);

    // Advances the time; at the end the property takes the last point, the completion runs and
    // the animator schedules its own deletion.
    void Update(float dt) override;

private:
    void Apply(T value);

    std::vector<T> points_;
};

// The value between key values P1 and P2 at fraction t, with their neighbours P0 and P3 for
// the spline; an unknown interpolation gives white or (0, 0).
Engine::Color Interpolate(int interpolation, const Engine::Color& p0, const Engine::Color& p1,
                          const Engine::Color& p2, const Engine::Color& p3, float t);
Deku2D::Vector2 Interpolate(int interpolation, const Deku2D::Vector2& p0, const Deku2D::Vector2& p1,
                            const Deku2D::Vector2& p2, const Deku2D::Vector2& p3, float t);

extern template class TypedAnimator<Engine::Color>;
extern template class TypedAnimator<Deku2D::Vector2>;

}  // namespace Engine
