// The comic page and its key-frame record. The bands' default attributes (0) are not what a
// new player starts with (82, 206, 203, 202).
#include "src/engine/reflection/engine_types.h"
#include "src/widgets/animation_player.h"

namespace Game {

// The engine's types come first because the entries below build on them: AnimationPlayer names
// TransformActor as its parent, and the frame state has Color and Vector2 fields. Only authored
// data is listed; the playing state (keyFrame_, the step times, paused_) is left out, so a page's
// position is no property. Apart from the bands, the player's defaults repeat the member
// initialisers in the header, such as 7.0f for Duration, and the two have to be changed together.
// The Interpolation default of 0 is kLinear.
MFLECT_REGISTER_FIRST(Engine::RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(AnimationPlayer, Game::AnimationPlayer, TransformActor)
MFLECT_STORED(AnimationPlayer, Duration, float, Duration)
MFLECT_DEFAULT(AnimationPlayer, Duration, 7.0f)
MFLECT_STORED(AnimationPlayer, Text, string, Text)
MFLECT_DEFAULT(AnimationPlayer, Text, "")
MFLECT_STORED(AnimationPlayer, OverlayTop, int, OverlayTop)
MFLECT_DEFAULT(AnimationPlayer, OverlayTop, 0)
MFLECT_STORED(AnimationPlayer, OverlayBottom, int, OverlayBottom)
MFLECT_DEFAULT(AnimationPlayer, OverlayBottom, 0)
MFLECT_STORED(AnimationPlayer, OverlayLeft, int, OverlayLeft)
MFLECT_DEFAULT(AnimationPlayer, OverlayLeft, 0)
MFLECT_STORED(AnimationPlayer, OverlayRight, int, OverlayRight)
MFLECT_DEFAULT(AnimationPlayer, OverlayRight, 0)
MFLECT_VECTOR(AnimationPlayer, FrameStates, AnimFrameState, FrameStates)

MFLECT_VALUE_TYPE(AnimFrameState, Game::AnimFrameState)
MFLECT_FIELD(AnimFrameState, Color, Color, Color)
MFLECT_DEFAULT(AnimFrameState, Color, 255, 255, 255, 255)
MFLECT_FIELD(AnimFrameState, Position, Vector2, Position)
MFLECT_DEFAULT(AnimFrameState, Position, 0.0f, 0.0f)
MFLECT_FIELD(AnimFrameState, Scale, Vector2, Scale)
MFLECT_DEFAULT(AnimFrameState, Scale, 1.0f, 1.0f)
MFLECT_FIELD(AnimFrameState, Duration, float, Duration)
MFLECT_DEFAULT(AnimFrameState, Duration, 1.0f)
MFLECT_FIELD(AnimFrameState, Pivot, Vector2, Pivot)
MFLECT_DEFAULT(AnimFrameState, Pivot, 0.0f, 0.0f)
MFLECT_FIELD(AnimFrameState, Interpolation, int, Interpolation)
MFLECT_DEFAULT(AnimFrameState, Interpolation, 0)

}  // namespace Game
