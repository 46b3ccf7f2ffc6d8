// Copies of actor trees through the reflection registry.
#include <algorithm>

#include "src/engine/actor.h"
#include "src/engine/reflection/fresh_value.h"

namespace Engine {

namespace {

int ChainLength(const mflect::type_info* type) {
    int length = 0;
    for (; type->base() != type; type = type->base()) ++length;
    return length;
}

// The nearest type that both are kinds of: the longer base chain is shortened to the other's
// length, then both step up together until they meet.
const mflect::type_info* SharedType(const mflect::type_info* a, const mflect::type_info* b) {
    for (int extra = ChainLength(a) - ChainLength(b); extra > 0; --extra) a = a->base();
    for (int extra = ChainLength(b) - ChainLength(a); extra > 0; --extra) b = b->base();
    while (a != b) {
        a = a->base();
        b = b->base();
    }
    return a;
}

void CopyProperty(const mflect::property_info& property, const Actor* source, Actor* target) {
    if (property.has_flag(mflect::property_info::flag_array)) {
        property.clear(target);
        for (int i = 0, n = property.array_size(source); i < n; ++i) {
            FreshValue element(property);
            property.get_value(source, element.out(), i);
            property.push_value(target, element.get());
        }
        return;
    }
    FreshValue value(property);
    property.get_value(source, value.out());
    property.set_value(target, value.get());
}

}  // namespace

void Actor::CopyPropertiesTo(Actor* target) const {
    for (const mflect::type_info* type = SharedType(GetTypeInfo(), target->GetTypeInfo());;
         type = type->base()) {
        for (const auto& [name, property] : type->properties()) {
            if (name != "Children") CopyProperty(*property, this, target);
        }
        if (type->base() == type) break;
    }
}

Actor* Actor::Clone() const {
    auto* copy = static_cast<Actor*>(GetTypeInfo()->create_instance());
    const std::vector<Actor*> parts = ConstructedParts(), copyParts = copy->ConstructedParts();
    for (Actor* part : copyParts) part->RemoveFromParent();
    for (const Actor* child : children_) {
        const auto part = std::find(parts.begin(), parts.end(), child);
        Actor* childCopy =
            part == parts.end() ? child->Clone() : copyParts[static_cast<size_t>(part - parts.begin())];
        if (part != parts.end()) child->CopyPropertiesTo(childCopy);
        copy->InsertChild(childCopy, copy->GetChildCount());
    }
    // A part the source no longer holds stays the copy's, after the rest.
    for (Actor* part : copyParts)
        if (part->GetParent() == nullptr) copy->InsertChild(part, copy->GetChildCount());
    CopyPropertiesTo(copy);
    CopyStateTo(copy);
    copy->NotifyLoaded();
    return copy;
}

}  // namespace Engine
