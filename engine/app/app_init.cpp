// The engine's start-up: services, settings, the resource pack, the crash handler, the main
// window and the language, in the order the rest of the engine relies on.
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/cursor.h"
#include "engine/app/life_cycle.h"
#include "engine/app/window_proc.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_events.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/event_proxy.h"
#include "engine/core/config/settings.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/ini/verbose.h"
#include "engine/core/localisation/language.h"
#include "engine/core/localisation/localisation.h"
#include "engine/core/log/crash_dump.h"
#include "engine/core/log/log.h"
#include "engine/core/math/trig_tables.h"
#include "engine/core/memory/mem.h"
#include "engine/media/font/font_manager.h"
#include "engine/media/resource/res_manager.h"
#include "engine/platform/system/file.h"
#include "engine/platform/system/file_system.h"
#include "engine/platform/system/native_path.h"
#include "engine/platform/window/message_queue.h"

namespace {

constexpr uint32_t kPlacementTimerPeriod = 50000;

int ReadInt(const char* section, const char* key, int defaultValue) {
    int value = defaultValue;
    cfgGetInt(section, key, &value, defaultValue);
    return value;
}

// Why game.ini gave no title: the file is missing, unreadable or empty, or it has no [main] name.
std::string WhyNoTitle() {
    const std::string gameIni = platform::NativePath(cfgGetUserFilePaths().game.c_str());
    int error = 0;
    const std::unique_ptr<platform::File> file =
        platform::File::Open(gameIni, platform::OpenMode::Read, &error);
    if (!file) return gameIni + ": " + std::generic_category().message(error);
    if (file->Size() == 0) return gameIni + " is empty";
    return "[main] name is empty in " + gameIni;
}

// A save killed before its end leaves its temporary file beside the target. With the instance
// lock held no other copy writes there, so whatever such file is left now is garbage. User
// files lie in the user data folder or one sub-folder below it ("tutorials/P1.tss").
void RemoveLeftoverSaves() {
    const std::string userData = platform::NativePath(appGetUserDataPath().c_str());
    std::vector<std::string> folders = {userData, platform::NativePath(appGetLocalDataPath().c_str())};
    std::vector<platform::FolderEntry> entries;
    if (platform::ListFolder(userData, entries))
        for (const platform::FolderEntry& entry : entries)
            if (entry.isFolder) folders.push_back(userData + "/" + entry.name);
    for (const std::string& folder : folders) {
        if (const int removed = platform::RemoveLeftoverTemporaries(folder))
            logPrintf("Removed %d file(s) of unfinished saves in %s", removed, folder.c_str());
    }
}

// The main window cannot be made: an error-log line and a box say why.
void ReportNoWindow(const std::string& why, const char* boxText) {
    gerrPrintf("ERROR: %s\n", why.c_str());
    appShowMessageBox(boxText, "Error", 0);
}

// Creates the main window; false (after a log line and a box) when the system refuses it or
// there is no display to show it on.
bool CreateWindow() {
    sAppState& state = appState();
    gerrSetEnabled(ReadInt("main", "log", 0));
    state.alwaysActive = ReadInt("main", "AlwaysActive", 0);
    if (!platform::VideoInit()) {
        ReportNoWindow(std::string("Window not created: ") + platform::LastError(), "Window not created");
        return false;
    }
    logPrintf("Video driver: %s", platform::VideoDriverName());
    // Without a display SDL quietly picks a driver that draws to no screen: nobody would see the game.
    if (platform::VideoFellBackWithoutDisplay()) {
        const std::string why = std::string("No display: SDL found none and chose its \"") +
                                platform::VideoDriverName() +
                                "\" driver. Start the game on a desktop (DISPLAY or WAYLAND_DISPLAY), "
                                "or set SDL_VIDEODRIVER to run it without a screen";
        ReportNoWindow(why, why.c_str());
        platform::VideoQuit();
        return false;
    }
    state.window.handle =
        platform::CreateMainWindow(state.window.title.c_str(), state.videoFlags & 1, appWndProc);
    if (!state.window.handle) {
        ReportNoWindow(std::string("Window not created: ") + platform::LastError(), "Window not created");
        platform::VideoQuit();
        return false;
    }
    platform::SetTimer(state.window.handle, kPlacementTimer, kPlacementTimerPeriod);
    return true;
}

}  // namespace

void appInitCore() {
    cFileManagerImpl::GetInstance();
    verboseInit();
    cfgInitUserFiles();
    if (appRegisterEventProxies()) appSendSimpleEvent(kEventStarted, 0);
}

void appInitServices() {
    cLocalisation::GetInstance();
    cResManagerImpl::GetInstance();
    cFontManager::GetInstance();
    memReadDebugSettings();
    appTimerStart();
    appBuildTrigTables();
    fileEmptyDirectory(appGetTempPath().c_str());

    sAppState& state = appState();
    state.spriteQuality = ReadInt("main", "SpriteQuality", 0);
    bool showFPS = false;
    cfgGetBool("engine", "ShowFPS", &showFPS, false);
    appSetShowFPS(showFPS);

    cfgGetFloat("iphone_scale", "x", &state.interfaceScaleX, 1.0f);
    cfgGetFloat("iphone_scale", "y", &state.interfaceScaleY, 1.0f);
    if (state.interfaceScaleX == 0.0f) state.interfaceScaleX = 1.0f;
    if (state.interfaceScaleY == 0.0f) state.interfaceScaleY = 1.0f;
    if (state.interfaceScaleX != 1.0f || state.interfaceScaleY != 1.0f)
        logPrintfLevel(2, "Warning! gui scale (iphone_scale) is set to (%f, %f)", state.interfaceScaleX,
                       state.interfaceScaleY);

    cfgGetUserInt("main", "fullscreen", &state.videoFlags, 0);
    cfgGetUserInt("main", "window_left", &state.windowLeft, kWindowPositionUnset);
    cfgGetUserInt("main", "window_top", &state.windowTop, kWindowPositionUnset);
}

void appMountResourcePack() {
    bool use = false;
    cfgGetBool("resource_pack", "use", &use, false);
    if (!use) return;
    const gString pack = cfgGetString("resource_pack", "file", "");
    QZEngine::FS::CFSObject::GetInstance()->MountAndInit(pack.c_str(), pack.c_str(), 0, 0, "~");
}

int appInit(platform::WindowHandle existingWindow) {
    // Until the instance lock says that this copy is the only one, nothing reaches a file.
    logHoldFile();
    sAppState& state = appState();
    state.window.external = false;
    appSetBasePath(".");
    appInitCore();

    // The user data folder is known from here on and no file has been written there yet. The
    // other instance's window cannot be brought forward from here, but the check must come before
    // the temporary folder is emptied: that would delete the running instance's error log.
    if (!existingWindow) {
        // A refused [main] path leaves the title empty: no window, no instance lock and so no
        // sweep of leftover saves.
        if (appGetUserFolderRefusal().empty()) state.window.title = cfgGetString("main", "name", "").c_str();
        if (!state.window.title.empty()) {
            const std::string& name =
                state.window.className.empty() ? state.window.title : state.window.className;
            if (appCheckSingleInstance(name.c_str())) return 1;
        }
    }
    logReleaseFile();
    if (state.instanceLock.Held()) RemoveLeftoverSaves();

    appInitServices();
    for (const std::string& failure : appTakeUserFolderFailures()) logPrintf("%s", failure.c_str());
    appMountResourcePack();
    appInstallCrashDump("dump", "", "0.0");

    if (!existingWindow) {
        // The player's files would not go where game.ini asks: the program says so once and ends.
        if (const std::string& refusal = appGetUserFolderRefusal(); !refusal.empty()) {
            logPrintfLevel(4, "No main window: %s", refusal.c_str());
            appShowMessageBox(refusal.c_str(), "Error", 0);
            return 2;
        }
        if (state.window.title.empty())
            logPrintfLevel(4, "No main window: %s", WhyNoTitle().c_str());
        else if (!CreateWindow())
            return 2;
    } else {
        state.window.title.clear();
        state.window.handle = existingWindow;
        state.window.external = true;
    }
    if (state.window.handle) appSetCursor(nullptr);

    state.window.simulateMultitouch = ReadInt("engine", "SimulateMultitouch", 0);
    state.simulateScaleFactor = ReadInt("engine", "SimulateScaleFactor", 1);
    if (state.simulateScaleFactor < 1) state.simulateScaleFactor = 1;
    if (state.simulateScaleFactor > 1) logPrintf("Scale Factor set to %d.1", state.simulateScaleFactor);

    appSetLanguage(cfgGetUserString("main", "Language", "").c_str());
    return 0;
}
