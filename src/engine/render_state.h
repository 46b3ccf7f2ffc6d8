#pragma once
// The world state that flows from a parent to its children during a drawing pass.
#include "deku2d/2de_Core.h"
#include "src/engine/color.h"

namespace Engine {

class Actor;
class ActorVisitor;

// How a drawn actor blends: normal alpha, additive (the highlight pass), or normal alpha and
// left out of the highlight pass.
enum BlendModes : int { kBlendNormal = 0, kBlendAdditive = 1, kBlendNoHighlight = 2 };

struct RenderState {
    Deku2D::Vector2 Scale{1.0f, 1.0f};
    // The world position of the actor's top-left corner.
    Deku2D::Vector2 Position{0.0f, 0.0f};
    Engine::Color Color;
    // The same visitor is handed down the whole tree.
    ActorVisitor* Visitor = nullptr;
    int BlendMode = kBlendNormal;
};

// Called before an actor's children are walked (true: walk them) and after.
class ActorVisitor {
public:
    virtual bool Visit(Actor* actor) = 0;
    virtual void Leave(Actor* actor) = 0;

protected:
    ~ActorVisitor() = default;
};

}  // namespace Engine
