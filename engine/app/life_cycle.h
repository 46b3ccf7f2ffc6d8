#pragma once
// The engine's life cycle: start-up of every layer, the message loop and the shutdown.
#include "engine/platform/window/window.h"

// The exit code of a copy that did not run because another one does.
inline constexpr int kAnotherInstanceExitCode = 3;

// Runs the whole program: start-up, the game's start, the message loop, the game's exit and
// the shutdown. Answers the process exit code: 0; 1 when the window cannot be made or
// [main] path is refused; kAnotherInstanceExitCode when another copy runs.
int appMain(void* instance, void* previousInstance, const char* commandLine, int showFlag,
            const char* singleInstanceName);
// 0 when start-up completed; 1 when another instance runs (the program then ends with
// kAnotherInstanceExitCode); 2 when the main window could not be created or [main] path is
// refused (a box says why).
int appInit(platform::WindowHandle existingWindow);
// The start-up's steps, in appInit's order: the file manager, the verbosity, the user files and
// the event proxies with the start event; the engine services, the clock and the settings the
// engine keeps; the resource pack of [resource_pack] use and file.
void appInitCore();
void appInitServices();
void appMountResourcePack();
void appMessageLoop();
void appPumpEvents();
void appDone();
// The shutdown's last steps: the window settings, the ini cache, the engine singletons (last
// created first) and the clock.
void appDoneServices();
// Writes the full-screen flag and the window position (with the language set before) to
// profgame.ini in one save, then tells the application object (its message 21).
void appSaveWindowSettings();
// Takes the lock of the user data folder (appInit's step, once the folders are known); true
// when another instance holds it, which the log names by this name.
bool appCheckSingleInstance(const char* name);
