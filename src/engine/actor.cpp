#include "src/engine/actor.h"

#include "engine/core/log/crash_report.h"

namespace Engine {

const mflect::type_info* Actor::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Actor");
    return typeInfo;
}

Actor::~Actor() {
    DeleteChildren();
}

void Actor::AddChild(Actor* child) {
    QZ_ASSERT(child != nullptr);
    QZ_ASSERT(child != this);
    QZ_ASSERT(child->parent_ == nullptr);
    children_.push_back(child);
    child->parent_ = this;
}

int Actor::GetChildCount() const {
    return static_cast<int>(children_.size());
}

// The assertion keeps the expression its report names; index is known to be non-negative there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
Actor* Actor::GetChild(int index) const {
    QZ_ASSERT(index >= 0 && index < children_.size());
    return children_[static_cast<size_t>(index)];
}
#pragma GCC diagnostic pop

void Actor::DeleteChildren() {
    while (!children_.empty()) {
        Actor* last = children_.back();
        children_.pop_back();
        delete last;
    }
}

}  // namespace Engine
