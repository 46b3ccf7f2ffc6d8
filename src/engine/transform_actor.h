#pragma once
// An actor with a place of its own in its parent.
// Interim: only its reflection contract so far; the scene graph adds position, scale and pivot.
#include "src/engine/actor.h"

namespace Engine {

class TransformActor : public Actor {
public:
    // The record registered as "TransformActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
};

}  // namespace Engine
