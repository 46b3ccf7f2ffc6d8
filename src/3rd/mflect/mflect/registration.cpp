/*
 * Links a property to its owner, then overwrites its whole flag word.
 */
#include "mflect/registration.h"

namespace mflect {

void attach_property(type_info* owner, property_info* property, uint32_t flags) {
    owner->add_property(property);
    property->set_flags(flags);
}

}  // namespace mflect
