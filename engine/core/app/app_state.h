#pragma once
// The engine-wide application state that the life cycle, the window procedure, the cursor
// functions and the input layer share. Nothing else owns it.
#include <cstdint>
#include <string>

#include "engine/platform/system/instance_lock.h"
#include "engine/platform/window/cursor.h"
#include "engine/platform/window/icon.h"
#include "engine/platform/window/window.h"

constexpr int kWindowPositionUnset = -10000;

struct sAppWindow {
    platform::WindowHandle handle = nullptr;
    platform::CursorHandle cursor = nullptr;  // the application cursor
    platform::IconHandle bigIcon = nullptr;
    platform::IconHandle smallIcon = nullptr;
    bool external = false;          // appInit was given a window instead of making one
    bool loopStarted = false;       // set once appMessageLoop has begun
    bool clientCursorFlag = false;  // the last value appShowSystemCursor gave ShowCursor
    std::string title;              // [main] name, UTF-8
    std::string className;          // the single-instance name, or empty (the title is used)
    int simulateMultitouch = 0;
};

struct sAppState {
    int engineVersion = 0;
    bool versionChecked = false;
    void* instance = nullptr;
    platform::InstanceLock instanceLock;
    int alwaysActive = 0;
    sAppWindow window;
    int active = 1;
    int simulateScaleFactor = 1;
    bool cursorVisible = true;
    bool mouseInClient = true;
    std::string cursorFileName;  // remembered cursor file, empty when none
    int windowLeft = kWindowPositionUnset;
    int windowTop = kWindowPositionUnset;
    int videoFlags = 0;
    std::string basePath = ".";
    float interfaceScaleX = 1.0f;
    float interfaceScaleY = 1.0f;
    int spriteQuality = 0;
    bool showFPS = false;
    int64_t timeBase = 0;
    int64_t deltaBase = 0;
    bool timerStarted = false;
    int64_t nextScreenSaverCheck = 0;
};

sAppState& appState();
// Puts every field back to its start value (between runs of the life cycle in one process).
void appResetState();
