#pragma once
// The engine's console messages: written to the debugger output (standard error), each ending
// with a line end, when their level is at most the verbosity read once from [QZEngine] verbose
// of QZEngine.ini in the user data folder.
#include <string>

#include "engine/core/log/log.h"

void verbosePrintf(int level, const char* format, ...) WF_PRINTF(2, 3);
int verboseGetLevel();
// Reads the verbosity (once; later calls do nothing). Nothing is printed before.
void verboseInit();
// The user data folder + "/" + "QZEngine.ini", built on the first call.
const std::string& engineIniGetPath();
int engineIniGetInt(const char* key, int defaultValue);
