#include "engine/core/app/instance_guard.h"

#include <string>

#include "engine/core/app/app_state.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/log/log.h"

namespace {

std::string SafeFileName(const char* name) {
    std::string safe;
    for (const char* p = name; p && *p; ++p) {
        const char c = *p;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        safe += plain ? c : '_';
    }
    if (safe.empty() || safe[0] == '.') safe.insert(0, "_");
    return safe + ".lock";
}

}  // namespace

bool appTakeInstanceLock(const char* name) {
    std::string folder = platform::RuntimeFolder();
    if (folder.empty()) folder = appGetLocalDataPath().c_str();
    const std::string file = SafeFileName(name);
    switch (appState().instanceLock.Acquire(folder, file)) {
        case platform::InstanceLock::Result::Acquired:
            return true;
        case platform::InstanceLock::Result::HeldElsewhere:
            logPrintf("Another instance of \"%s\" is running; this one ends", name ? name : "");
            return false;
        case platform::InstanceLock::Result::Failed:
            // Without a lock folder the program still runs; it just cannot guard against twins.
            gerrPrintf("Cannot take the single-instance lock %s in %s\n", file.c_str(), folder.c_str());
            return true;
    }
    return true;
}

void appReleaseInstanceLock() {
    appState().instanceLock.Release();
}
