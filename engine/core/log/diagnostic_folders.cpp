/*
 * Derives the diagnostic folders from the XDG environment variables, creates them and returns
 * their paths with backslashes. diagNativePath turns such a path back into slashes for the
 * operating system. The temporary and debug paths are worked out once and kept, while the user
 * data path is built again at each call. The ini functions ignore the file, section and key.
 */
#include "engine/core/log/diagnostic_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    // A relative value counts as unset. With HOME=/home/u and no XDG_CACHE_HOME the result is
    // /home/u/.cache/Wayforge.
    std::string base = value && *value == '/'
                           ? value
                           : std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + fallbackBelowHome;
    std::string folder = base + "/Wayforge";
    std::error_code ignored;
    // A failure is not reported; the path is returned all the same.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

gString Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return gString(path.c_str());
}

}  // namespace

const gString& diagGetTempPath() {
    // Set at the first call, so later changes to the environment have no effect and the returned
    // reference stays valid.
    static const gString path = Backslashed(XdgFolder("XDG_CACHE_HOME", "/.cache"));
    return path;
}

const gString& diagGetDebugPath() {
    static const gString path = [] {
        std::string folder = XdgFolder("XDG_STATE_HOME", "/.local/state") + "/debug";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return Backslashed(folder);
    }();
    return path;
}

std::string diagGetUserDataPath() {
    return Backslashed(XdgFolder("XDG_DATA_HOME", "/.local/share")).c_str();
}

int diagIniGetInt(const char*, const char*, const char*, int defaultValue) {
    return defaultValue;
}

std::string diagIniGetString(const char*, const char*, const char*, const char* defaultValue) {
    // A std::string must not be built from null, so a null default becomes an empty text.
    return defaultValue ? defaultValue : "";
}

std::string diagNativePath(const char* path) {
    std::string native = path ? path : "";
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}
