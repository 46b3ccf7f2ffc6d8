#pragma once
// The node of every visual tree. A parent owns its children and deletes them with itself.
// Interim: the reflection contract of the root (the first virtual operation is GetTypeInfo,
// the second the virtual destructor) and the child list; the scene graph completes the class.
#include <vector>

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

    // Appends the actor as the last child. A null actor, one that already has a parent (every
    // child has one) and the actor itself are fatal errors.
    void AddChild(Actor* child);
    int GetChildCount() const;
    // The index must lie below the child count (fatal otherwise).
    Actor* GetChild(int index) const;
    // Deletes every child, the last first.
    void DeleteChildren();
    Actor* GetParent() const { return parent_; }

private:
    std::vector<Actor*> children_;
    Actor* parent_ = nullptr;
};

}  // namespace Engine
