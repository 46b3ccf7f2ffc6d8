#include "src/engine/transform_actor.h"

namespace Engine {

const mflect::type_info* TransformActor::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("TransformActor");
    return typeInfo;
}

const mflect::type_info* TransformActor::GetTypeInfo() const {
    return StaticTypeInfo();
}

}  // namespace Engine
