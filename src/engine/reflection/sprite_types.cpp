// The sprite records. A document gives a sprite's "Sequences" before its "SequenceIndex": the
// index is checked against the sequences read so far.
#include "src/engine/reflection/engine_types.h"
#include "src/engine/sprite.h"

namespace Engine {

MFLECT_REGISTER_FIRST(RegisterEngineTypes)

namespace {

// The clock is kept in double precision and reflected as a float.
void SetSpriteTime(Sprite& sprite, const float& time) {
    sprite.Time = time;
}
float GetSpriteTime(const Sprite& sprite) {
    return static_cast<float>(sprite.Time);
}

}  // namespace

MFLECT_VALUE_TYPE(Frame, Engine::Frame)
MFLECT_ACCESSOR(Frame, Filename, string, &Engine::Frame::SetFilename, &Engine::Frame::GetFilename)
MFLECT_FIELD(Frame, Width, float, Width)
MFLECT_FIELD(Frame, Height, float, Height)
MFLECT_FIELD(Frame, U, float, U)
MFLECT_FIELD(Frame, V, float, V)
MFLECT_FIELD(Frame, USize, float, USize)
MFLECT_FIELD(Frame, VSize, float, VSize)

MFLECT_VALUE_TYPE(Sequence, Engine::Sequence)
MFLECT_STORED(Sequence, Loop, bool, Loop)
MFLECT_VECTOR(Sequence, Frames, int, Frames)

MFLECT_VALUE_TYPE(Sprite, Engine::Sprite)
MFLECT_ACCESSOR(Sprite, SequenceIndex, int, &Engine::Sprite::SetSequence, &Engine::Sprite::GetSequenceIndex)
MFLECT_ACCESSOR(Sprite, FrameIndex, int, &Engine::Sprite::SetFrameIndex, &Engine::Sprite::GetFrameIndex)
MFLECT_ACCESSOR(Sprite, Time, float, SetSpriteTime, GetSpriteTime)
MFLECT_STORED(Sprite, Stopped, bool, Stopped)
MFLECT_ARRAY(Sprite, Frames, Frame, &Engine::Sprite::AddFrame, &Engine::Sprite::GetFrameCount,
             &Engine::Sprite::GetFrame, &Engine::Sprite::ClearFrames)
MFLECT_ARRAY(Sprite, Sequences, Sequence, &Engine::Sprite::AddSequence, &Engine::Sprite::GetSequenceCount,
             &Engine::Sprite::GetSequence, &Engine::Sprite::ClearSequences)

}  // namespace Engine
