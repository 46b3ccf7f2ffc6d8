#include "src/shell/unlisted_profiles.h"

#include <algorithm>
#include <string_view>

#include "engine/core/config/user_folders.h"
#include "engine/core/fs/directory_listing.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "src/shell/profile_name.h"

namespace {

constexpr std::string_view kProfileExtension = ".ini";

// The identifiers the profile files of the folder stand for, as Profile::Save names them.
std::vector<std::string> ProfileFileNames() {
    std::vector<std::string> found;
    cFileManager* files = cFileManagerImpl::GetInstance();
    cDirectoryListing* listing = files->ListDirectory(appGetUserDataPath().c_str());
    if (listing == nullptr) return found;
    for (auto entry = listing->Begin(); entry != listing->End(); ++entry) {
        const std::string_view name = entry->name;
        if (entry->isDirectory || !name.ends_with(kProfileExtension)) continue;
        const std::string_view id = name.substr(0, name.size() - kProfileExtension.size());
        if (IsUsableProfileName(id)) found.emplace_back(id);
    }
    files->Release(listing);
    return found;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void LogProfilesOffTheList(const std::vector<std::string>& names) {
    const std::vector<std::string> files = ProfileFileNames();
    for (const std::string& name : names)
        if (!Contains(files, name))
            logPrintf("ProfileManager: the listed profile \"%s\" has no file %s.ini; it starts anew",
                      name.c_str(), name.c_str());
    for (const std::string& file : files)
        if (!Contains(names, file))
            logPrintf("ProfileManager: %s.ini is a profile file the list does not name; it is kept",
                      file.c_str());
}
