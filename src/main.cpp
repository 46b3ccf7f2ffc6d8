// The program's entry point. Until the application life cycle exists it starts the engine
// services that are built, reports them and exits.
#include "engine/core/app/app.h"
#include "engine/core/log/crash_dump.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/core/math/trig_tables.h"
#include "engine/core/singleton/singleton.h"
#include "engine/core/str/path.h"

int main() {
    appInstallTerminateHandler();
    // The crash dump is on when the folder "dump" exists in the working folder.
    appInstallCrashDump("dump", "", "0.0");
    logPrintf("Wayforge: base folder \"%s\", settings \"%s\"", appGetBasePath(),
              pathJoinG(appGetBasePath(), "game.ini").c_str());
    appBuildTrigTables();
    logPrintf("Wayforge: trigonometric tables built");
    logPrintf("Wayforge: no game loop yet; exiting");
    singletonDestroyAll();
    return 0;
}
