/*
 * Gives the placeholder its reflected type, whose properties GridObject::CopyPropertiesFrom walks
 * to carry values to the real object.
 */
#include "src/grid/grid_object_holder.h"

namespace Game {

const mflect::type_info* GridObjectHolder::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("GridObjectHolder");
    return typeInfo;
}

const mflect::type_info* GridObjectHolder::GetTypeInfo() const {
    return StaticTypeInfo();
}

}  // namespace Game
