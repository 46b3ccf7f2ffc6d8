#pragma once
// The node of every visual tree.
// Interim: only the reflection contract of the root so far (the first virtual operation is
// GetTypeInfo, the second the virtual destructor); the scene graph completes the class.
#include "mflect/type_info.h"

namespace Engine {

class Actor {
public:
    Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // The record registered as "Actor", looked up once.
    virtual const mflect::type_info* GetTypeInfo() const;
    virtual ~Actor();
};

}  // namespace Engine
