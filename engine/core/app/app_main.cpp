// The engine's entry: the game hands over its application object, then appMain runs the
// start-up, the game's start, the message loop, the game's exit and the shutdown.
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/instance_guard.h"
#include "engine/media/texture/texture_cache.h"

// The version is only stored here; appRegisterEventProxies compares it later. The context has to
// be set before appMain runs, or OnInit and OnExit are skipped.
void appQZEngineInit(int version, IQZEngineGameContext* context) {
    appState().engineVersion = version;
    appSetGameContext(context);
}

// Returns 0 after a full run and also when another instance holds the name; 1 means appInit
// failed.
int appMain(void* instance, void* previousInstance, const char* commandLine, int showFlag,
            const char* singleInstanceName) {
    appState().instance = instance;
    // A null or empty name skips this instance check and leaves className as it was.
    if (singleInstanceName && *singleInstanceName) {
        appState().window.className = singleInstanceName;
        if (appCheckSingleInstance(singleInstanceName)) return 0;
    }
    const int started = appInit(nullptr);
    if (started == 1) return 0;  // another instance runs
    if (started != 0) return 1;  // no main window: reported, and the program fails
    grLoadTextureCacheSettings();
    IQZEngineGameContext* context = appGetGameContext();
    if (context) context->OnInit();
    appMessageLoop();
    // The game leaves before appDone, while the engine is still up.
    if (context) context->OnExit();
    appDone();
    return 0;
}

// The answer is the reverse of the lock's: true means the lock could not be taken, so the caller
// must quit.
bool appCheckSingleInstance(const char* name) {
    return !appTakeInstanceLock(name);
}

bool appCheckEngineVersion(int version) {
    // Set before the comparison, so a mismatch still counts as checked.
    appState().versionChecked = true;
    if (version == QZENGINE_VERSION) return true;
    const std::string text = std::string("QZEngine version mismatch: \r\n") + "Incoming version is " +
                             std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) +
                             "." + std::to_string(version & 0xFF) + " while Library version is " + "2" + "." +
                             "3" + "." + "4";
    appMessageBox("QZEngine version mismatch", text.c_str(), "Continue");
    return false;
}

// Only reports a missing check; the caller carries on either way.
void appCheckEngineInit() {
    if (!appState().versionChecked)
        appMessageBox("QZEngine version error",
                      "Please call appQZEngineInit(QZENGINE_VERSION); from GameInit()", "Continue");
}
