/*
 * Looks for one file, the resource manifest, by a path relative to the working folder, and reports
 * its absence in the log and in a box.
 */
#include "src/shell/game_data_check.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"

namespace Game {

namespace {

constexpr const char* kManifestFile = "res/json/resources.json";

}  // namespace

bool GameDataPresent() {
    if (fileExists(kManifestFile)) return true;
    // Given an error code, current_path does not throw; on failure the message merely names no
    // folder.
    std::error_code ignored;
    const std::string text = std::string("The game's data is missing: there is no ") + kManifestFile +
                             " in " + std::filesystem::current_path(ignored).string() +
                             ". Start the game in its folder, the one that holds game.ini and res.";
    logPrintf("%s", text.c_str());
    appShowMessageBox(text.c_str(), "No game data", 0);
    return false;
}

}  // namespace Game
