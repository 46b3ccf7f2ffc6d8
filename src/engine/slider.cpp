/*
 * Keeps a value from 0 to 1 and shows it as a thumb on a straight track. SetValueFromPoint changes
 * only value_; the thumb follows at the next Update.
 */
#include "src/engine/slider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

MFLECT_DEFINE_STATIC_TYPE_INFO(Slider, "Slider")

Slider::Slider() : Slider({0.0f, 0.0f}, {0.0f, 0.0f}) {}

Slider::Slider(const Deku2D::Vector2& trackStart, const Deku2D::Vector2& trackEnd)
    : thumb_(new SpriteActor), trackStart_(trackStart), trackEnd_(trackEnd) {
    thumb_->SetSpriteId("SUB_SLIDER");
    thumb_->SetFrame(0);
    thumb_->SetPivot({0.5f, 0.5f});
    InsertChild(thumb_, 0);
}

void Slider::CopyStateTo(Actor* copy) const {
    // The copy must itself be a Slider, as the cast is unchecked. Its callback and drag state are
    // left alone.
    auto* slider = static_cast<Slider*>(copy);
    slider->trackStart_ = trackStart_;
    slider->trackEnd_ = trackEnd_;
    slider->value_ = value_;
}

void Slider::Update(float dt) {
    Actor::Update(dt);
    thumb_->SetPosition({trackStart_.x + (trackEnd_.x - trackStart_.x) * value_,
                         trackStart_.y + (trackEnd_.y - trackStart_.y) * value_});
}

void Slider::SetValueFromPoint(const Deku2D::Vector2& point) {
    if (!dragging_) return;
    Deku2D::Vector2 origin{0.0f, 0.0f};
    // The track is in the parent's frame, so the parent's world position is taken off the point.
    if (GetParent()) origin = GetParent()->GetRenderState().Position;
    const float dx = trackEnd_.x - trackStart_.x, dy = trackEnd_.y - trackStart_.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (!(lengthSquared > 0.0f)) return;
    // On a track from (0, 0) to (200, 0), x = 50 gives 0.25, and x = 300 gives 1.5, clamped to 1.
    const float t = ((point.x - origin.x - trackStart_.x) * dx + (point.y - origin.y - trackStart_.y) * dy) /
                    lengthSquared;
    value_ = std::clamp(t, 0.0f, 1.0f);
    if (onChange_) onChange_(this);
}

}  // namespace Engine
