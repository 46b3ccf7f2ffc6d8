#pragma once
// A small timed bar for tooltips: a background, a fill that grows with the elapsed time and a
// border drawn on top, all cut from the three frames of "IMG_II_TIPS_PROGRESS_BAR".
#include "src/engine/distortion_mesh.h"
#include "src/engine/nine_grid.h"

namespace Engine {

class ProgressBar : public TransformActor {
public:
    static constexpr float kMinWidth = 40.0f;
    static constexpr float kHeight = 17.0f;

    // A complete bar 40 wide; the registry makes it by name too.
    ProgressBar();
    // The record registered as "ProgressBar", looked up once: a cast to the class needs its own, not
    // the base's.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The actor's update; the time runs up to the duration, then the fill is stretched from
    // the left inset towards the right one by the share of the time gone. A duration not above
    // 0 shows a full bar.
    void Update(float dt) override;

    // At least 40; the background and the border stretch to it, the bar is that wide and 17 high.
    void SetWidth(float width);

    DistortionMesh* GetFill() const { return fill_; }
    NineGrid* GetBorder() const { return border_; }
    NineGrid* GetBackground() const { return background_; }
    std::vector<Actor*> ConstructedParts() const override { return {border_, fill_, background_}; }
    // The width, the insets and the time.
    void CopyStateTo(Actor* copy) const override;

    float leftInset_ = 13.0f;
    float rightInset_ = 13.0f;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;

private:
    float width_ = kMinWidth;
    NineGrid* border_ = nullptr;
    DistortionMesh* fill_ = nullptr;
    NineGrid* background_ = nullptr;
};

}  // namespace Engine
