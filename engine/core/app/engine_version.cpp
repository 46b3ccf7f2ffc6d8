// The check that the game was built against this engine and registered itself first.
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"

// Nothing is compared or reported yet, so a wrong version goes unnoticed until
// appCheckEngineVersion is called with the stored number.
void appQZEngineInit(int version, IQZEngineGameContext* context) {
    appState().engineVersion = version;
    appSetGameContext(context);
}

bool appCheckEngineVersion(int version) {
    appState().versionChecked = true;
    if (version == QZENGINE_VERSION) return true;
    // The major number is all bits from 16 up, the other two one byte each: 0x20105 prints as
    // 2.1.5.
    const std::string text = std::string("QZEngine version mismatch: \r\n") + "Incoming version is " +
                             std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) +
                             "." + std::to_string(version & 0xFF) + " while Library version is " + "2" + "." +
                             "3" + "." + "4";
    appMessageBox("QZEngine version mismatch", text.c_str(), "Continue");
    // A mismatch doesn't stop the program; the caller decides what to do with false.
    return false;
}

void appCheckEngineInit() {
    // Any earlier call of appCheckEngineVersion silences this, whatever its result.
    if (!appState().versionChecked)
        appMessageBox("QZEngine version error",
                      "Please call appQZEngineInit(QZENGINE_VERSION); from GameInit()", "Continue");
}
