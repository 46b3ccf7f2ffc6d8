#pragma once
// A sprite actor stretched as nine slices (window and tooltip backgrounds, bars): the corner
// slices keep their size and the middle row and column stretch. Its picture is read as a
// vertical strip of equally tall frames, each the full texture width.
#include "src/engine/sprite_actor.h"

namespace Engine {

class NineGrid : public SpriteActor {
public:
    // Mode 0 covers Scale times the frame; mode 1 shows the centre slice at the frame's own
    // size at the position, the outer slices reaching out by Scale pixels.
    enum BorderModes : int { kStretch = 0, kFrameOutside = 1 };

    // The record registered as "NineGrid", looked up once: a cast to the class needs its own, not
    // the base's.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // Always alpha-blended, whatever the blend mode.
    void Draw() override;

    // The inner slice lines as fractions of the frame from its left and top edges.
    void SetCuts(float left, float top, float right, float bottom);
    void SetBorderMode(int mode) { borderMode_ = mode; }

private:
    float leftCut_ = 0.3f;
    float topCut_ = 0.3f;
    float rightCut_ = 0.3f;
    float bottomCut_ = 0.3f;
    int borderMode_ = kStretch;
};

}  // namespace Engine
