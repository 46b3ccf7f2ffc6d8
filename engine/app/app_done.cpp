// The engine's shutdown: the window, the HTTP client, the user's settings, the engine
// services and the clock, in the reverse order of their start.
#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/instance_guard.h"
#include "engine/core/config/settings.h"
#include "engine/core/http/http.h"
#include "engine/core/ini/ini.h"
#include "engine/core/localisation/language.h"
#include "engine/core/singleton/singleton.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/screen_saver.h"

namespace {

void DestroyWindow() {
    sAppWindow& window = appState().window;
    platform::InhibitScreenSaver(false);
    if (platform::IsWindow(window.handle)) platform::DestroyWindow(window.handle);
    window.handle = nullptr;
    // Anything the window's end queued (its quit message) belongs to this run only.
    platform::WindowMessage leftover;
    while (platform::PeekMessage(leftover)) {
    }
    platform::DestroyCursor(window.cursor);
    window.cursor = nullptr;
    platform::DestroyIcon(window.bigIcon);
    window.bigIcon = nullptr;
    platform::DestroyIcon(window.smallIcon);
    window.smallIcon = nullptr;
    platform::VideoQuit();
}

}  // namespace

// The language, the full-screen flag and the window position, written in one atomic save.
void appSaveWindowSettings() {
    const sAppState& state = appState();
    cfgSetUserInt("main", "fullscreen", state.videoFlags, false);
    cfgSetUserInt("main", "window_left", state.windowLeft, false);
    cfgSetUserInt("main", "window_top", state.windowTop, false);
    cfgSaveUser();
    if (IQZEngineGameContext* context = appGetGameContext())
        context->OnMessage(kAppMessageShutdown, nullptr, nullptr);
}

void appDoneServices() {
    appSaveWindowSettings();
    iniUnloadAll();
    singletonDestroyAll();
    appTimerDone();
    iniUnloadAll();
}

void appDone() {
    cfgSetUserString("main", "Language", appGetLanguage(), false);
    if (sndIsInited())
        appShowMessageBox("Program inited sound with sndInit()", "Program must deinited sound with sndDone()",
                          0);
    if (grIsInited())
        appShowMessageBox("Program inited graphics with grInit()",
                          "Program must deinited graphics with grDone()", 0);
    if (!appState().window.title.empty()) DestroyWindow();
    appHTTPDone();
    appDoneServices();
    appReleaseInstanceLock();
}
