// The sprite actor's keys in table order, each with its default but the identifier, and the
// two kinds of it that draw the same keys differently.
#include "src/engine/distortion_mesh.h"
#include "src/engine/nine_grid.h"
#include "src/engine/reflection/engine_types.h"

namespace Engine {

// Describes the sprite actor to the reflection library, together with DistortionMesh and NineGrid,
// which name it as their parent and add no keys, so a key added to SpriteActor concerns all three.
// The identifier, frame, sequence, next animation name and hit mask data go through a setter and a
// getter, so the class can act on a new value; the other keys name their member directly. In the
// table the identifier stands before frame and sequence, and the mask's width and height before
// its data. RegisterEngineTypes builds the SpriteActor record before those of its two children.
MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(SpriteActor, Engine::SpriteActor, TransformActor)
MFLECT_ACCESSOR(SpriteActor, SpriteId, string, &Engine::SpriteActor::SetSpriteId,
                &Engine::SpriteActor::GetSpriteId)
MFLECT_ACCESSOR(SpriteActor, SpriteFrame, int, &Engine::SpriteActor::SetFrame,
                &Engine::SpriteActor::GetSpriteFrame)
MFLECT_DEFAULT(SpriteActor, SpriteFrame, 0)
MFLECT_ACCESSOR(SpriteActor, SpriteSequence, int, &Engine::SpriteActor::SetSequence,
                &Engine::SpriteActor::GetSpriteSequence)
MFLECT_DEFAULT(SpriteActor, SpriteSequence, 0)
MFLECT_STORED(SpriteActor, Animate, bool, Animate)
MFLECT_DEFAULT(SpriteActor, Animate, false)
MFLECT_STORED(SpriteActor, RepeatAnimMin, int, RepeatAnimMin)
MFLECT_DEFAULT(SpriteActor, RepeatAnimMin, 1)
MFLECT_STORED(SpriteActor, RepeatAnimMax, int, RepeatAnimMax)
MFLECT_DEFAULT(SpriteActor, RepeatAnimMax, 1)
MFLECT_ACCESSOR(SpriteActor, NextAnimName, string, &Engine::SpriteActor::SetNextAnimName,
                &Engine::SpriteActor::GetNextAnimName)
MFLECT_DEFAULT(SpriteActor, NextAnimName, "")
MFLECT_STORED(SpriteActor, HitMaskWidth, int, HitMaskWidth)
MFLECT_DEFAULT(SpriteActor, HitMaskWidth, 0)
MFLECT_STORED(SpriteActor, HitMaskHeight, int, HitMaskHeight)
MFLECT_DEFAULT(SpriteActor, HitMaskHeight, 0)
MFLECT_ACCESSOR(SpriteActor, HitMaskData, string, &Engine::SpriteActor::SetHitMaskData,
                &Engine::SpriteActor::GetHitMaskData)
MFLECT_DEFAULT(SpriteActor, HitMaskData, "")
MFLECT_STORED(SpriteActor, BlendMode, int, BlendMode)
MFLECT_DEFAULT(SpriteActor, BlendMode, 0)
MFLECT_STORED(SpriteActor, SoundFrames, string, SoundFrames)
MFLECT_DEFAULT(SpriteActor, SoundFrames, "")
MFLECT_STORED(SpriteActor, Sounds, string, Sounds)
MFLECT_DEFAULT(SpriteActor, Sounds, "")

MFLECT_HIERARCHY_TYPE(DistortionMesh, Engine::DistortionMesh, SpriteActor)

MFLECT_HIERARCHY_TYPE(NineGrid, Engine::NineGrid, SpriteActor)

}  // namespace Engine
