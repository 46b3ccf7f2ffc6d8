#include "engine/core/app/instance_guard.h"

#include <string>

#include "engine/core/app/app_state.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/native_path.h"

bool appTakeInstanceLock(const char* name) {
    const std::string folder = platform::NativePath(appGetUserDataPath().c_str());
    switch (appState().instanceLock.Acquire(folder, kInstanceLockFileName)) {
        case platform::InstanceLock::Result::Acquired:
            return true;
        case platform::InstanceLock::Result::HeldElsewhere:
            logPrintf("Another instance of \"%s\" is running; this one ends", name ? name : "");
            return false;
        case platform::InstanceLock::Result::Failed:
            // Where no lock file can be made (a read-only folder) no save can be made either:
            // the program still runs, it just cannot guard against twins. The error log is not
            // open yet, so the text log says so.
            logPrintf("Cannot take the single-instance lock %s in %s; a second copy would run too",
                      kInstanceLockFileName, folder.c_str());
            return true;
    }
    return true;
}

void appReleaseInstanceLock() {
    appState().instanceLock.Release();
}
