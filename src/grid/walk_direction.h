#pragma once
// The eight directions a worker faces (screen y grows downwards): 0 down, 1 down-right,
// 2 right, 3 up-right, 4 up, 5 up-left, 6 left, 7 down-left.
#include "deku2d/2de_Core.h"

namespace Game {

// The direction of the nearest multiple of 45 degrees from a to b (halves away from zero);
// right for a point on itself.
int DirectionBetween(const Deku2D::Vector2& a, const Deku2D::Vector2& b);
// The sequence of a sprite with that many sequences showing the direction: four sequences
// (down, right, up, left) take two directions each; other counts take the direction itself,
// which the sprite clamps.
int SequenceForDirection(int direction, int sequenceCount);

}  // namespace Game
