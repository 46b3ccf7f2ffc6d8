// The actor and the transform actor: their keys in table order, each with its default.
#include "src/engine/reflection/engine_types.h"
#include "src/engine/transform_actor.h"

namespace Engine {

// Names the function that builds the records in their fixed order, value types before actor types:
// Size, Position and Color below have types with records of their own, and TransformActor names
// Actor as its base. Name and Color are given a setter beside their member, while Size, Position,
// Scale and Pivot name the member alone. Children is an owning array that goes through AddChild
// and DeleteChildren and has no default. Vector defaults match within 0.00001 per component: a
// Scale of (1.000005, 1) still counts as the default (1, 1), but (1.001, 1) does not.
MFLECT_REGISTER_FIRST(RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(Actor, Engine::Actor, Actor)
MFLECT_FIELD(Actor, Name, string, Name, &Engine::Actor::SetName)
MFLECT_DEFAULT(Actor, Name, "")
MFLECT_FIELD(Actor, Size, Vector2, Size)
MFLECT_DEFAULT(Actor, Size, 0.0f, 0.0f)
MFLECT_ACCESSOR(Actor, Visible, bool, &Engine::Actor::SetVisible, &Engine::Actor::IsVisible)
MFLECT_DEFAULT(Actor, Visible, true)
MFLECT_FIELD(Actor, VisibleInEditor, bool, VisibleInEditor)
MFLECT_DEFAULT(Actor, VisibleInEditor, true)
MFLECT_ACCESSOR(Actor, ExternalReference, string, &Engine::Actor::SetExternalReference,
                &Engine::Actor::GetExternalReference)
MFLECT_DEFAULT(Actor, ExternalReference, "")
MFLECT_FIELD(Actor, Color, Color, Color, &Engine::Actor::SetColor)
MFLECT_DEFAULT(Actor, Color, 255, 255, 255, 255)
MFLECT_ACCESSOR(Actor, HitTestMethod, int, &Engine::Actor::SetHitTestMethod, &Engine::Actor::GetHitTestMethod)
MFLECT_DEFAULT(Actor, HitTestMethod, 0)
MFLECT_OWNING_ARRAY(Actor, Children, Actor, &Engine::Actor::AddChild, &Engine::Actor::GetChildCount,
                    &Engine::Actor::GetChild, &Engine::Actor::DeleteChildren)
MFLECT_ACCESSOR(Actor, AnimGroupId, string, &Engine::Actor::SetAnimGroupId, &Engine::Actor::GetAnimGroupId)
MFLECT_DEFAULT(Actor, AnimGroupId, "")

MFLECT_HIERARCHY_TYPE(TransformActor, Engine::TransformActor, Actor)
MFLECT_FIELD(TransformActor, Position, Vector2, Position)
MFLECT_DEFAULT(TransformActor, Position, 0.0f, 0.0f)
MFLECT_FIELD(TransformActor, Scale, Vector2, Scale)
MFLECT_DEFAULT(TransformActor, Scale, 1.0f, 1.0f)
MFLECT_FIELD(TransformActor, Pivot, Vector2, Pivot)
MFLECT_DEFAULT(TransformActor, Pivot, 0.0f, 0.0f)

}  // namespace Engine
