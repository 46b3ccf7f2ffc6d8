/*
 * Reads settings from game.ini through a stack of section layers and keeps the user's own values
 * in profgame.ini. A read starts from the caller's default and lets ForEachLayer replace it layer
 * by layer; the user reads then use that result as the default for profgame.ini. The set, delete
 * and save functions touch profgame.ini alone. The reads take their file paths from gPaths, which
 * stays empty until cfgInitUserFiles has run.
 */
#include "engine/core/config/settings.h"

#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/game_context.h"
#include "engine/core/config/device_info.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/ini/ini.h"
#include "engine/core/log/log.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"

namespace {

sUserFilePaths gPaths;

const char* GameIni() {
    return gPaths.game.c_str();
}
const char* ProfGameIni() {
    return gPaths.profgame.c_str();
}

// Runs read(section name) on each layer in order.
template <class Read>
void ForEachLayer(const char* section, Read read) {
    const std::string base = section ? section : "";
    // False until an application object is registered, so a read made before that skips the weak
    // layers and may give another value than a later one.
    const bool weak = cfgIsWeakDevice();
    read(base);
    if (weak) read(base + "_weak");
    for (int index = 0; const char* suffix = appGetConfigSuffix(index); ++index) {
        // For section "Video" on a weak device the names read are "Video", "Video_weak",
        // "Video_linux" and "Video_linux_weak".
        read(base + "_" + suffix);
        if (weak) read(base + "_" + suffix + "_weak");
    }
}

// The parameter value is both default and running result: a layer without the key hands it on
// unchanged. With default 5, 10 in [S] and nothing in [S_linux], the result is 10.
int LayeredInt(const char* section, const char* key, int value) {
    ForEachLayer(section,
                 [&](const std::string& layer) { value = iniGetInt(GameIni(), layer.c_str(), key, value); });
    return value;
}

gString InBackslashes(const gString& path) {
    return gString(strTransform(path.c_str(), kStrToBackslashes).c_str());
}

}  // namespace

void cfgGetInt(const char* section, const char* key, int* out, int defaultValue) {
    if (out) *out = LayeredInt(section, key, defaultValue);
}

void cfgGetBool(const char* section, const char* key, bool* out, bool defaultValue) {
    if (out) *out = LayeredInt(section, key, defaultValue ? 1 : 0) != 0;
}

void cfgGetFloat(const char* section, const char* key, float* out, float defaultValue) {
    float value = defaultValue;
    ForEachLayer(section, [&](const std::string& layer) {
        value = iniGetFloat(GameIni(), layer.c_str(), key, value);
    });
    if (out) *out = value;
}

gString cfgGetString(const char* section, const char* key, const char* defaultValue) {
    // Each layer reads into a result slot of the ini getters and is copied out at once.
    std::string value = defaultValue ? defaultValue : "";
    ForEachLayer(section, [&](const std::string& layer) {
        // The null default marks a missing key, so the earlier layers' text stays; an empty string
        // that is found still replaces it.
        const char* found = iniGetString(GameIni(), layer.c_str(), key, nullptr);
        if (found) value = found;
    });
    return gString(value.c_str());
}

void cfgGetUserInt(const char* section, const char* key, int* out, int defaultValue) {
    // If the layers give 3 and profgame.ini holds 7, the result is 7; once cfgDeleteUserKey
    // removes the key, it is 3 again.
    if (out) *out = iniGetInt(ProfGameIni(), section, key, LayeredInt(section, key, defaultValue));
}

gString cfgGetUserString(const char* section, const char* key, const char* defaultValue) {
    // Held in a local so that its text stays valid until the result is copied into the returned
    // gString.
    const gString layered = cfgGetString(section, key, defaultValue);
    return gString(iniGetString(ProfGameIni(), section, key, layered.c_str()));
}

void cfgSetUserInt(const char* section, const char* key, int value, bool save) {
    iniSetInt(ProfGameIni(), section, key, value, save);
}

void cfgSetUserString(const char* section, const char* key, const char* value, bool save) {
    iniSetString(ProfGameIni(), section, key, value, save);
}

void cfgDeleteUserKey(const char* section, const char* key, bool save) {
    iniDeleteKey(ProfGameIni(), section, key, save);
}

std::vector<std::string> cfgGetUserKeyNames(const char* section) {
    return iniGetKeyNames(ProfGameIni(), section);
}

bool cfgSaveUser() {
    return iniSave(ProfGameIni()) != 0;
}

bool cfgIsWeakDevice() {
    // -1 means not asked yet; 0 and 1 are the kept answer.
    static int weak = -1;
    if (weak < 0) {
        IQZEngineGameContext* context = appGetGameContext();
        if (!context) return false;  // asked again once an application object is registered
        weak = context->IsWeakDevice() ? 1 : 0;
        logPrintf("QZEngine treats current device as %s", weak ? "WEAK" : "HIGH PERFORMANCE");
    }
    return weak == 1;
}

void cfgInitUserFiles() {
    const gString& userData = appGetUserDataPath();
    fileCreateDirectory(userData.c_str());
    gPaths.userData = userData;
    gPaths.profile = InBackslashes(pathJoinG(userData, "profile.ini"));
    gPaths.scores = InBackslashes(pathJoinG(userData, "scores.ini"));
    gPaths.profgame = InBackslashes(pathJoinG(userData, "profgame.ini"));
    gPaths.game = cfgGetGameIniPath();
}

// Must not depend on gPaths: the user data folder takes its name from this file, so the path is
// needed while cfgInitUserFiles is still filling gPaths.
gString cfgGetGameIniPath() {
    return InBackslashes(pathJoinG(appGetBasePath(), "game.ini"));
}

const sUserFilePaths& cfgGetUserFilePaths() {
    return gPaths;
}
