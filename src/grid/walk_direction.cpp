/*
 * Turns the line between two points into a direction index, and that index into a sprite sequence.
 */
#include "src/grid/walk_direction.h"

#include <cmath>
#include <numbers>

namespace Game {

int DirectionBetween(const Deku2D::Vector2& a, const Deku2D::Vector2& b) {
    const double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi;
    const int eighths = static_cast<int>(std::round(degrees / 45.0));
    // Straight down is 90 degrees or 2 eighths, giving 8 % 8 = 0; straight up is -2, giving 12 % 8
    // = 4.
    return ((10 - eighths) % 8 + 8) % 8;
}

int SequenceForDirection(int direction, int sequenceCount) {
    static constexpr int kFourWay[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    return sequenceCount == 4 && direction >= 0 && direction < 8 ? kFourWay[direction] : direction;
}

}  // namespace Game
