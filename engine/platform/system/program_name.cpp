/*
 * Answers the C library's short invocation name, or an empty text when that pointer is null.
 */
#include "engine/platform/system/program_name.h"

#include <errno.h>  // program_invocation_short_name (GNU)

namespace platform {

std::string ProgramName() {
    return program_invocation_short_name ? program_invocation_short_name : "";
}

}  // namespace platform
