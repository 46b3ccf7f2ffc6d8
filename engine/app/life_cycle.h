#pragma once
// The engine's life cycle: start-up of every layer, the message loop and the shutdown.
#include "engine/platform/window/window.h"

// Runs the whole program: start-up, the game's start, the message loop, the game's exit and
// the shutdown. Answers the process exit code: 0, or non-zero when the window cannot be made.
int appMain(void* instance, void* previousInstance, const char* commandLine, int showFlag,
            const char* singleInstanceName);
// 0 when start-up completed; 1 when another instance runs (the program then ends with 0);
// 2 when the main window could not be created.
int appInit(platform::WindowHandle existingWindow);
void appMessageLoop();
void appPumpEvents();
void appDone();
bool appCheckSingleInstance(const char* name);
