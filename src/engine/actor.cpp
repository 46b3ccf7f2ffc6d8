#include "engine/actor.h"

namespace Engine {

const mflect::type_info* Actor::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Actor");
    return typeInfo;
}

Actor::~Actor() = default;

}  // namespace Engine
