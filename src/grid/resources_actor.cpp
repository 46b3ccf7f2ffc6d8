/*
 * Answers the actor's type record, for the class and through the virtual call.
 */
#include "src/grid/resources_actor.h"

namespace Game {

const mflect::type_info* ResourcesActor::StaticTypeInfo() {
    // The first lookup's result is kept, so the type must be registered before then.
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ResourcesActor");
    return typeInfo;
}

const mflect::type_info* ResourcesActor::GetTypeInfo() const {
    return StaticTypeInfo();
}

}  // namespace Game
