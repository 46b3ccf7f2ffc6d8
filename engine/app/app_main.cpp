// The engine's entry: appMain runs the start-up, the game's start, the message loop, the
// game's exit and the shutdown.
#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/instance_guard.h"
#include "engine/media/texture/texture_cache.h"

int appMain(void* instance, void* previousInstance, const char* commandLine, int showFlag,
            const char* singleInstanceName) {
    appState().instance = instance;
    // The check for another instance needs the user data folder, which appInit reads first;
    // it then checks under this name.
    if (singleInstanceName && *singleInstanceName) appState().window.className = singleInstanceName;
    const int started = appInit(nullptr);
    if (started == 1) return kAnotherInstanceExitCode;
    if (started != 0) return 1;  // no main window: reported, and the program fails
    grLoadTextureCacheSettings();
    IQZEngineGameContext* context = appGetGameContext();
    if (context) context->OnInit();
    appMessageLoop();
    if (context) context->OnExit();
    appDone();
    return 0;
}

bool appCheckSingleInstance(const char* name) {
    return !appTakeInstanceLock(name);
}
