/*
 * Asks uname for the kernel's names and reads the first two numbers of the release, so
 * "6.1.0-13-amd64" gives major 6 and minor 1.
 */
#include "engine/platform/system/os_info.h"

#include <sys/utsname.h>

#include <cstdio>

namespace platform {

OsInfo QueryOsInfo() {
    OsInfo info;
    utsname names{};
    if (uname(&names) != 0) return info;
    info.known = true;
    if (std::sscanf(names.release, "%d.%d", &info.major, &info.minor) != 2) info.major = info.minor = 0;
    info.description =
        std::string(names.sysname) + " " + names.release + " " + names.version + " " + names.machine;
    return info;
}

}  // namespace platform
