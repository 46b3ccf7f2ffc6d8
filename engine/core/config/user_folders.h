#pragma once
// The user's folders, each built on first use and fixed for the run. Paths keep the engine's
// backslash form (every '/' turned into '\'); they stay absolute, as a leading '\' counts as
// absolute. Each folder is named after [main] path of game.ini, else [main] name (else the
// program's file name) with every character but letters and digits turned into '_'.
#include <string>
#include <vector>

#include "engine/core/str/gstring.h"
#include "engine/core/str/gwstring.h"

// Why [main] path was refused ("" when it was not): it had a ".." part, was absolute or had a
// drive letter, so the folders are named after [main] name instead and no main window is made.
const std::string& appGetUserFolderRefusal();
// The folders that could not be created since the last call, each with the reason.
std::vector<std::string> appTakeUserFolderFailures();
// Roaming data: $XDG_DATA_HOME/<name> (profiles, settings, crash reports).
const gWString& appGetUserDataPathW();
const gString& appGetUserDataPath();
// Local data: $XDG_STATE_HOME/<name>, else the roaming folder.
const gWString& appGetLocalDataPathW();
const gString& appGetLocalDataPath();
// The local folder's "debug" (the text log).
const gString& appGetDebugPath();
// The engine's temporary folder below $XDG_CACHE_HOME/<name> (the error log, downloads).
const gString& appGetTempPath();
