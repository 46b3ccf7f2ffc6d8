#pragma once
// The visitor that draws an actor tree. Hidden actors stop the walk of their subtree; the
// subtree of a highlighted or pulsing grid object is drawn once more, additively at half its
// alpha (times the pulse phase while pulsing), except actors that opt out of that pass.
#include "src/engine/actor.h"

namespace Engine {

class GameRenderVisitor : public ActorVisitor {
public:
    bool Visit(Actor* actor) override;
    void Leave(Actor* actor) override;

private:
    bool highlight_ = false;
    bool pulse_ = false;
    float pulsePhase_ = 0.0f;
};

}  // namespace Engine
