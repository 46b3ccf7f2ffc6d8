// The program's entry point. Until the application life cycle exists it starts the engine
// services that are built, reports them and exits.
#include "engine/core/app/app.h"
#include "engine/core/log/log.h"

int main() {
    logPrintf("Wayforge: base folder \"%s\"", appGetBasePath());
    logPrintf("Wayforge: no game loop yet; exiting");
    return 0;
}
