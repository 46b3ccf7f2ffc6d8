/*
 * Takes each folder from its variable when that holds an absolute path, and otherwise appends a
 * fixed suffix to the home folder.
 */
#include "engine/platform/system/special_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// Asks the user database only when HOME is unset or not absolute.
std::string Home() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return user->pw_dir;
    return {};
}

// A relative value of the variable is to be ignored, as the rules say.
std::string BaseFolder(const char* variable, const char* belowHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    const std::string home = Home();
    // Without a home folder the suffix alone would name a folder under the root, so the result
    // stays empty.
    return home.empty() ? std::string() : home + belowHome;
}

}  // namespace

std::string UserDataHome() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}
std::string UserStateHome() {
    return BaseFolder("XDG_STATE_HOME", "/.local/state");
}
std::string UserCacheHome() {
    return BaseFolder("XDG_CACHE_HOME", "/.cache");
}

}  // namespace platform
