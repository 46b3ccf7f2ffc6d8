#pragma once
// An actor with a place of its own in its parent: a position, a scale that multiplies down the
// tree and a pivot, the point of the actor (a fraction of its Size) placed at the position.
#include "src/engine/actor.h"

namespace Engine {

class TransformActor : public Actor {
public:
    // The record registered as "TransformActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The actor's rule, then world scale = parent scale * Scale and world position = parent
    // position + parent scale * (Position - Pivot * world scale * Size), per axis.
    void ComputeWorldState(RenderState& out, const RenderState& parent) const override;

    // None of the setters recomputes the world state; the next drawing pass does.
    Deku2D::Vector2& GetPosition() { return Position; }
    Deku2D::Vector2& GetScale() { return Scale; }
    void SetPosition(const Deku2D::Vector2& position) { Position = position; }
    void SetScale(const Deku2D::Vector2& scale) { Scale = scale; }
    void SetPivot(const Deku2D::Vector2& pivot) { Pivot = pivot; }

    // Reflected properties, named as their keys.
    Deku2D::Vector2 Position{0.0f, 0.0f};
    Deku2D::Vector2 Scale{1.0f, 1.0f};
    Deku2D::Vector2 Pivot{0.0f, 0.0f};
};

}  // namespace Engine
