// The eight fundamental types, the leaves of every reflected object, registered first.
#include "mflect/registration.h"

namespace mflect {

MFLECT_FUNDAMENTAL_TYPE(uchar_t, uchar_t)
MFLECT_FUNDAMENTAL_TYPE(char, char)
MFLECT_FUNDAMENTAL_TYPE(unsigned, uint32_t)
MFLECT_FUNDAMENTAL_TYPE(double, double)
MFLECT_FUNDAMENTAL_TYPE(float, float)
MFLECT_FUNDAMENTAL_TYPE(int, int32_t)
MFLECT_FUNDAMENTAL_TYPE(bool, bool)
MFLECT_FUNDAMENTAL_TYPE(string, std::string)

void register_fundamental_types() {
    register_type_info_uchar_t();
    register_type_info_char();
    register_type_info_unsigned();
    register_type_info_double();
    register_type_info_float();
    register_type_info_int();
    register_type_info_bool();
    register_type_info_string();
}

}  // namespace mflect
