#include "src/shell/unlisted_profiles.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/config/user_folders.h"
#include "engine/core/fs/directory_listing.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/core/str/path.h"
#include "src/shell/profile_name.h"
#include "src/shell/tutorial_progress.h"

namespace {

constexpr std::string_view kProfileExtension = ".ini";
// What follows a file's own name in the names of its copies kept beside it.
constexpr std::string_view kKeptCopyMark = ".unread";

// A player's file of the user data folder, by its path there, and the profile identifier it
// belongs to as the game names it: "<id>.ini", its progress "tutorials/<id>.tss", and the copies
// of either kept beside it ("<id>.ini.unread…", "tutorials/<id>.tss.unread…").
struct PlayerFile {
    std::string path;
    std::string owner;
};

// The names of the files (not folders) of a folder below the user data folder.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> found;
    cFileManager* files = cFileManagerImpl::GetInstance();
    cDirectoryListing* listing = files->ListDirectory(folder.c_str());
    if (listing == nullptr) return found;
    for (auto entry = listing->Begin(); entry != listing->End(); ++entry)
        if (!entry->isDirectory) found.push_back(entry->name);
    files->Release(listing);
    return found;
}

// The identifier a file name of the extension, or of a kept copy of one, gives; nothing for
// another name.
std::optional<std::string> OwnerOf(std::string_view file, std::string_view extension) {
    if (const size_t mark = file.find(std::string(extension) + std::string(kKeptCopyMark));
        mark != std::string_view::npos)
        return std::string(file.substr(0, mark));
    if (file.ends_with(extension)) return std::string(file.substr(0, file.size() - extension.size()));
    return std::nullopt;
}

// Every file of the folder that is a player's, whatever its name: one no name box could give
// (an old "=BOB.ini") is still one a player may miss. The engine's own files (and their kept
// copies) are not.
std::vector<PlayerFile> PlayerFiles() {
    const std::string userData = appGetUserDataPath().c_str();
    std::vector<PlayerFile> found;
    for (const std::string& name : FileNames(userData))
        if (const std::optional<std::string> id = OwnerOf(name, kProfileExtension);
            id && !IsEngineIniName(*id))
            found.push_back({name, *id});
    const std::string progressFolder(kTutorialProgressFolder);
    for (const std::string& name : FileNames(pathJoin(userData, progressFolder, '\\')))
        found.push_back(
            {progressFolder + "/" + name, OwnerOf(name, kTutorialProgressExtension).value_or("")});
    return found;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void LogProfilesOffTheList(const std::vector<std::string>& names) {
    const std::vector<PlayerFile> files = PlayerFiles();
    for (const std::string& name : names) {
        const std::string profileFile = name + std::string(kProfileExtension);
        if (std::none_of(files.begin(), files.end(),
                         [&profileFile](const PlayerFile& file) { return file.path == profileFile; }))
            logPrintf("ProfileManager: the listed profile \"%s\" has no file %s; it starts anew",
                      name.c_str(), profileFile.c_str());
    }
    for (const PlayerFile& file : files)
        if (!Contains(names, file.owner))
            logPrintf("ProfileManager: %s is a profile file the list does not name; it is kept",
                      file.path.c_str());
}
