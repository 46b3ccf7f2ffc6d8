#pragma once
// An axis-aligned rectangle: the corners Min and Max.
#include "deku2d/2de_Core.h"

namespace Engine {

struct Box {
    // Store a corner, then order the corners so that Min is at most Max on each axis (an axis
    // with a NaN bound is left as it is).
    void SetMin(const Deku2D::Vector2& min);
    void SetMax(const Deku2D::Vector2& max);

    Deku2D::Vector2 Min{0.0f, 0.0f};
    Deku2D::Vector2 Max{0.0f, 0.0f};

private:
    void OrderCorners();
};

}  // namespace Engine
