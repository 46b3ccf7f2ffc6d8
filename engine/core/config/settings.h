#pragma once
// Layered settings: a key of game.ini is read from [S], then [S_weak] on a weak device, then
// for each device suffix X (on this system "linux") [S_X] and on a weak device [S_X_weak]; the
// last layer that holds the key wins. The user reads then take [S] of the user's
// profgame.ini when it holds the key.
#include <string>
#include <vector>

#include "engine/core/str/gstring.h"

void cfgGetInt(const char* section, const char* key, int* out, int defaultValue);
void cfgGetBool(const char* section, const char* key, bool* out, bool defaultValue);
void cfgGetFloat(const char* section, const char* key, float* out, float defaultValue);
gString cfgGetString(const char* section, const char* key, const char* defaultValue);

void cfgGetUserInt(const char* section, const char* key, int* out, int defaultValue);
gString cfgGetUserString(const char* section, const char* key, const char* defaultValue);

// Writes of profgame.ini; with the save flag the file is written at once.
void cfgSetUserInt(const char* section, const char* key, int value, bool save);
void cfgSetUserString(const char* section, const char* key, const char* value, bool save);
void cfgDeleteUserKey(const char* section, const char* key, bool save);
// The key names of a section of profgame.ini alone.
std::vector<std::string> cfgGetUserKeyNames(const char* section);
// Writes profgame.ini; false when it could not be written (logged by the file layer).
bool cfgSaveUser();

// Asked once of the application object (false without one) and kept.
bool cfgIsWeakDevice();

// Builds the paths of the user files and game.ini; run once at start-up.
void cfgInitUserFiles();

// game.ini in the base folder, by the one name every reader uses, so that it is parsed once.
gString cfgGetGameIniPath();

// The paths cfgInitUserFiles built (backslash form).
struct sUserFilePaths {
    gString userData;
    gString profile;
    gString scores;
    gString profgame;
    gString game;
};
const sUserFilePaths& cfgGetUserFilePaths();
