#include "src/grid/workman.h"

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Workman, Game::Workman, GridObject)

const mflect::type_info* Workman::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Workman");
    return typeInfo;
}

const mflect::type_info* Workman::GetTypeInfo() const {
    return StaticTypeInfo();
}

}  // namespace Game
