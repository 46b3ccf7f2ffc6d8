#pragma once
// The delayed "play" of an object script: a child of the target that counts its delay down and
// then shows the state on the target and leaves. It has no reflected type of its own.
#include <string>

#include "src/engine/actor.h"

namespace Game {
class GridObject;
}

class DelayedStateActor : public Engine::Actor {
public:
    DelayedStateActor(std::string state, float delay, Game::GridObject* target)
        : state(std::move(state)), delay(delay), target(target) {}

    void Update(float dt) override;

    std::string state;
    float delay;
    Game::GridObject* target;
};
