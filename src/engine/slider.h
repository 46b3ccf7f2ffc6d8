#pragma once
// A thumb moving along a straight track that reports a value from 0 (the track's start) to 1
// (its end): the volume sliders of the options screen.
#include <functional>

#include "src/engine/sprite_actor.h"

namespace Engine {

class Slider : public TransformActor {
public:
    using Callback = std::function<void(Slider*)>;

    // A zero track; the thumb as the track constructor makes it, so a slider made by name draws.
    Slider();
    // The track holds the thumb positions, in the parent's frame, for values 0 and 1.
    Slider(const Deku2D::Vector2& trackStart, const Deku2D::Vector2& trackEnd);

    // The record registered as "Slider", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The actor's update, then the thumb placed at the value along the track.
    void Update(float dt) override;

    // While dragging: the point's projection on the track, clamped to [0, 1], then onChange_.
    // A zero track keeps the value and calls nothing.
    void SetValueFromPoint(const Deku2D::Vector2& point);

    SpriteActor* GetThumb() const { return thumb_; }
    std::vector<Actor*> ConstructedParts() const override { return {thumb_}; }
    // The track and the value.
    void CopyStateTo(Actor* copy) const override;

    Callback onChange_;
    float value_ = 0.0f;
    bool dragging_ = false;

private:
    SpriteActor* thumb_ = nullptr;
    Deku2D::Vector2 trackStart_{0.0f, 0.0f};
    Deku2D::Vector2 trackEnd_{0.0f, 0.0f};
};

}  // namespace Engine
