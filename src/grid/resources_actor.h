#pragma once
// A named resource record inside a level object's "Resources" child: "Requires" (the price),
// "Produces" (the yield), "WillGive" (the demolition refund) and "Limit" (the storage).
#include "src/engine/actor.h"
#include "src/grid/game_resources.h"

namespace Game {

class ResourcesActor : public Engine::Actor {
public:
    // The record registered as "ResourcesActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    // Reflected as "Resources": all five counts 0 until set.
    GameResources Resources;
};

}  // namespace Game
