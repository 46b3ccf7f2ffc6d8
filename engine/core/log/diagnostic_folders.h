#pragma once
// Where the diagnostics write, and the game.ini values they read.
// Interim until the user folders and the ini reads are built: the folders follow the XDG
// rules with the sub-folder "Wayforge" (created on first use) and the ini reads answer their
// defaults. Each function then forwards to appGetTempPath, appGetDebugPath,
// appGetUserDataPath, iniGetInt, iniGetString and the platform's path conversion.
#include <string>

#include "engine/core/str/gstring.h"

// The engine's temporary folder (the error log).
const gString& diagGetTempPath();
// The folder "debug" of the local user data folder (the text log).
const gString& diagGetDebugPath();
// The roaming user data folder (crash reports).
std::string diagGetUserDataPath();

int diagIniGetInt(const char* file, const char* section, const char* key, int defaultValue);
std::string diagIniGetString(const char* file, const char* section, const char* key,
                             const char* defaultValue);

// The path as the operating system takes it: every '\' turned into '/'.
std::string diagNativePath(const char* path);
