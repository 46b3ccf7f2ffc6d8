#include "src/shell/profile_changes.h"

#include "engine/core/config/user_files.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/str/path.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "src/shell/profile_name.h"
#include "src/shell/tutorial_progress.h"

std::string UserFile(const std::string& name) {
    return pathJoin(appGetUserDataPath().c_str(), name, '\\');
}

namespace {

void DeleteUserFile(const std::string& name) {
    const std::string path = UserFile(name);
    if (fileExists(path.c_str())) fileDelete(path.c_str());
}

// Writes the progress of one identifier under another; true also when there is none to carry.
bool CopyTutorialProgress(const std::string& fromIdentifier, const std::string& toIdentifier) {
    const std::string from = TutorialProgressFile(fromIdentifier);
    std::string bytes(userFileGetSize(from.c_str()), '\0');
    if (bytes.empty()) return true;
    bytes.resize(userFileRead(bytes.data(), bytes.size(), from.c_str()));
    const std::string to = TutorialProgressFile(toIdentifier);
    if (userFileWrite(bytes.data(), bytes.size(), to.c_str()) == bytes.size()) return true;
    logPrintf("The tutorial progress of \"%s\" could not be written as %s", fromIdentifier.c_str(),
              to.c_str());
    return false;
}

}  // namespace

int CreateCurrentProfile(const std::string& name, Game::EGameMode mode) {
    if (IsUsableProfileName(name) && !fileExists(UserFile(name + ".ini").c_str())) {
        const std::string progress = TutorialProgressFile(name);
        if (fileExists(UserFile(progress).c_str())) {
            logPrintf(
                "%s belongs to no profile; it is removed, and the new profile \"%s\" starts without "
                "tutorial progress",
                progress.c_str(), name.c_str());
            DeleteUserFile(progress);
        }
    }
    // Its file holds the name and the mode before the list names the player.
    return ProfileManager::AddCurrent(name, mode);
}

const char* RefusedProfileText(int answer) {
    return answer == ProfileManager::kNotSaved ? "PROFILE_NOT_SAVED" : "IN_GAME_NAME_WRONG";
}

bool RenameCurrentProfile(const std::string& newName) {
    if (ProfileManager::currentIndex == -1) return false;
    const std::string oldName = ProfileManager::names[ProfileManager::currentIndex];
    // The same files: removing "the old" ones would remove the player's.
    if (IsSameProfileName(oldName, newName)) return true;
    if (!CopyTutorialProgress(oldName, newName)) return false;
    if (!ProfileManager::Rename(newName)) {
        DeleteUserFile(TutorialProgressFile(newName));
        return false;
    }
    DeleteUserFile(oldName + ".ini");
    DeleteUserFile(TutorialProgressFile(oldName));
    return true;
}

void DeleteCurrentProfileWithProgress() {
    if (ProfileManager::currentIndex == -1) return;
    const std::string deleted = ProfileManager::names[ProfileManager::currentIndex];
    // The progress goes last: until the list is written the player is still there to use it.
    if (ProfileManager::Delete(ProfileManager::currentIndex)) DeleteUserFile(TutorialProgressFile(deleted));
}
