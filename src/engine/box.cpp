/*
 * Sets a box's corners, swapping coordinates per axis when needed: Min.x 8 with Max.x 5 becomes 5
 * and 8.
 */
#include "src/engine/box.h"

#include <utility>

namespace Engine {

void Box::SetMin(const Deku2D::Vector2& min) {
    Min = min;
    OrderCorners();
}

void Box::SetMax(const Deku2D::Vector2& max) {
    Max = max;
    OrderCorners();
}

void Box::OrderCorners() {
    if (Min.x > Max.x) std::swap(Min.x, Max.x);
    if (Min.y > Max.y) std::swap(Min.y, Max.y);
}

}  // namespace Engine
