/*
 * Derives an actor's world scale and position from its parent's, so that the pivot point, not the
 * top-left corner, lands on Position.
 */
#include "src/engine/transform_actor.h"

namespace Engine {

namespace {

// One axis of the rule. With the parent at 100 and scale 1, position 10, pivot 0.5, world scale 2
// and size 20, the result is 100 + (10 - 20) = 90.
float WorldPosition(float parentPosition, float parentScale, float position, float pivot, float worldScale,
                    float size) {
    return parentPosition + parentScale * (position - pivot * worldScale * size);
}

}  // namespace

const mflect::type_info* TransformActor::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("TransformActor");
    return typeInfo;
}

const mflect::type_info* TransformActor::GetTypeInfo() const {
    return StaticTypeInfo();
}

void TransformActor::ComputeWorldState(RenderState& out, const RenderState& parent) const {
    Actor::ComputeWorldState(out, parent);
    // Must come before the position, which reads out.Scale.
    out.Scale = {parent.Scale.x * Scale.x, parent.Scale.y * Scale.y};
    out.Position = {
        WorldPosition(parent.Position.x, parent.Scale.x, Position.x, Pivot.x, out.Scale.x, Size.x),
        WorldPosition(parent.Position.y, parent.Scale.y, Position.y, Pivot.y, out.Scale.y, Size.y)};
}

}  // namespace Engine
