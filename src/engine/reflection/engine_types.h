#pragma once
// The engine layer's reflected types and the fixed order in which their records are built.
#include <cmath>

#include "deku2d/2de_Core.h"
#include "mflect/registration.h"

namespace Engine {

MFLECT_DECLARE_TYPE(Vector2)
MFLECT_DECLARE_TYPE(Color)
MFLECT_DECLARE_TYPE(Box)
MFLECT_DECLARE_TYPE(Frame)
MFLECT_DECLARE_TYPE(Sequence)
MFLECT_DECLARE_TYPE(Sprite)
MFLECT_DECLARE_TYPE(Actor)
MFLECT_DECLARE_TYPE(TransformActor)
MFLECT_DECLARE_TYPE(SpriteActor)
MFLECT_DECLARE_TYPE(TextActor)
MFLECT_DECLARE_TYPE(RichText)
MFLECT_DECLARE_TYPE(ParticleSystem)
MFLECT_DECLARE_TYPE(DistortionMesh)
MFLECT_DECLARE_TYPE(SoundActor)
MFLECT_DECLARE_TYPE(Animator)
MFLECT_DECLARE_TYPE(NineGrid)
MFLECT_DECLARE_TYPE(Button)
MFLECT_DECLARE_TYPE(Slider)

// Builds the fundamental types' records, then the engine layer's, in their fixed order: the value
// and sprite types, then the actor types in the order of the actor schema with the resource
// manifest's types and the comic page among them, then the comic page's key-frame record.
void RegisterEngineTypes();

}  // namespace Engine

namespace Game::ResourceFrontEnd {

MFLECT_DECLARE_TYPE(BaseResource)
MFLECT_DECLARE_TYPE(SetDefaults)
MFLECT_DECLARE_TYPE(Sound)
MFLECT_DECLARE_TYPE(Font)
MFLECT_DECLARE_TYPE(Image)
MFLECT_DECLARE_TYPE(Resources)
MFLECT_DECLARE_TYPE(ResourceManifest)

}  // namespace Game::ResourceFrontEnd

namespace Game {

MFLECT_DECLARE_TYPE(AnimationPlayer)
MFLECT_DECLARE_TYPE(AnimFrameState)

}  // namespace Game

// A vector still holds its default while each component lies within 0.00001 of it.
template <>
struct mflect::default_comparison<Deku2D::Vector2> {
    static bool equal(const Deku2D::Vector2& value, const Deku2D::Vector2& default_value) {
        return std::fabs(value.x - default_value.x) < 0.00001f &&
               std::fabs(value.y - default_value.y) < 0.00001f;
    }
};
