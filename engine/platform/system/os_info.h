#pragma once
// The operating system's name and version.
#include <string>

namespace platform {

struct OsInfo {
    bool known = false;  // false when the system did not answer
    int major = 0;       // of the kernel release, as 6 and 1 in "6.1.0-13-amd64"
    int minor = 0;
    std::string description;  // for example "Linux 6.1.0-13-amd64 #1 SMP ... x86_64"
};

OsInfo QueryOsInfo();

}  // namespace platform
