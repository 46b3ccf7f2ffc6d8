#include "src/shell/profile_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/core/config/settings.h"
#include "engine/core/config/user_files.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/core/str/text.h"
#include "src/shell/profile.h"
#include "src/shell/profile_name.h"
#include "src/shell/unlisted_profiles.h"
#include "src/shell/unread_copy.h"

std::vector<std::string> ProfileManager::names;
int ProfileManager::currentIndex = -1;

namespace {

constexpr const char* kSection = "Profiles";
constexpr std::string_view kKeyPrefix = "profile_";
// The profile screens show at most this many; more cannot come from the game itself.
constexpr int kMaxStoredProfiles = 12;
// The list's file, below the user data folder.
constexpr const char* kListFile = "profgame.ini";

// A list file read in part that could not be kept beside it: never written over.
bool listHeld = false;

// A plain pointer, freed by ShutdownProfiles at exit: an owning static could be destroyed
// before it.
Profile* currentProfile = nullptr;

void DeleteCurrentProfile() {
    delete currentProfile;
    currentProfile = nullptr;
}

[[maybe_unused]] const int kShutdownRegistered = std::atexit(ShutdownProfiles);

// A value given that is no whole number.
bool IsNoNumber(const std::string& value) {
    int number = 0;
    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), number);
    return !value.empty() && (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size());
}

// A list that lost players (an empty, unreadable or cut file, a count that is no number or
// too small) is said so: their files stay, and New with their names takes them back.
void LogDamagedList() {
    const std::string count = cfgGetUserString(kSection, "count", "").c_str();
    int value = 0;
    std::from_chars(count.data(), count.data() + count.size(), value);
    if (count.empty()) {
        if (fileExists(cfgGetUserFilePaths().profgame.c_str()))
            logPrintf("ProfileManager: profgame.ini holds no profile list");
    } else if (IsNoNumber(count)) {
        logPrintf("ProfileManager: profgame.ini gives the profile count \"%s\", which is no number",
                  count.c_str());
    } else if (value >= 0 &&
               *cfgGetUserString(kSection, ProfileManager::MakeKey(value).c_str(), "").c_str() != '\0') {
        logPrintf("ProfileManager: profgame.ini names profiles beyond its count %d; they are left out",
                  value);
    }
    const std::string current = cfgGetUserString(kSection, "current", "").c_str();
    if (IsNoNumber(current))
        logPrintf("ProfileManager: profgame.ini gives the current profile \"%s\", which is no number",
                  current.c_str());
}

// The names of the file's "profile_" keys that the list as read leaves out, which its next
// write would drop.
std::vector<std::string> NamesLeftOut() {
    std::vector<std::string> left;
    for (const std::string& key : cfgGetUserKeyNames(kSection)) {
        if (!strToLower(key).starts_with(kKeyPrefix)) continue;
        const std::string name = cfgGetUserString(kSection, key.c_str(), "").c_str();
        if (!name.empty() && std::find(ProfileManager::names.begin(), ProfileManager::names.end(), name) ==
                                 ProfileManager::names.end())
            left.push_back(name);
    }
    return left;
}

// Keeps the list file beside it when the list as read leaves names of it out; false when no copy
// could be kept, and the file must stay as it is.
bool KeepListReadInPart() {
    const std::vector<std::string> left = NamesLeftOut();
    std::string bytes;
    if (left.empty() || !ReadUserFile(kListFile, bytes)) return true;
    const std::string more = left.size() > 1 ? " and " + std::to_string(left.size() - 1) + " more" : "";
    return KeepUnreadCopy("ProfileManager", kListFile, bytes,
                          "names \"" + left.front() + "\"" + more + ", which the list leaves out");
}

// A "profile_" key (lower-cased, as keys match in any case) that names no entry of the list.
bool IsStrayListKey(const std::string& key) {
    if (!key.starts_with(kKeyPrefix)) return false;
    for (size_t i = 0; i < ProfileManager::names.size(); ++i)
        if (key == ProfileManager::MakeKey(static_cast<int>(i))) return false;
    return true;
}

// The list and the current index into the keys of profgame.ini in memory.
void StoreListKeys() {
    const std::vector<std::string>& names = ProfileManager::names;
    // Only the keys of these names: a "profile_" key beyond them (a name dropped at load, a
    // longer list) would otherwise stay for every later start to find.
    for (const std::string& key : cfgGetUserKeyNames(kSection))
        if (IsStrayListKey(strToLower(key))) cfgDeleteUserKey(kSection, key.c_str(), false);
    cfgSetUserInt(kSection, "count", static_cast<int>(names.size()), false);
    for (size_t i = 0; i < names.size(); ++i)
        cfgSetUserString(kSection, ProfileManager::MakeKey(static_cast<int>(i)).c_str(), names[i].c_str(),
                         false);
    cfgSetUserInt(kSection, "current", ProfileManager::currentIndex, false);
}

// Removes the profile file of the identifier, whatever display name it holds.
void RemoveProfileFile(const std::string& id) {
    const std::string file = std::string(appGetUserDataPath().c_str()) + "/" + id + ".ini";
    if (fileExists(file.c_str())) fileDelete(file.c_str());
}

// Add, and with `listed` the new profile made current and the list naming it written.
int AddProfile(const std::string& name, std::optional<Game::EGameMode> mode, bool listed) {
    QZ_ASSERT(!name.empty());
    if (!IsUsableProfileName(name)) {
        logPrintf("ProfileManager: \"%s\" cannot name a profile file; it is not added", name.c_str());
        return ProfileManager::kRefusedName;
    }
    std::vector<std::string>& names = ProfileManager::names;
    names.push_back(name);
    const int previous = ProfileManager::currentIndex;
    if (previous != -1) GetCurrentProfile()->Save();
    const int added = static_cast<int>(names.size()) - 1;
    ProfileManager::Select(added);
    Profile* profile = GetCurrentProfile();
    // A file of the name that the list lacked holds a player's records: it stays whatever follows.
    const bool hadFile = profile->loaded_;
    profile->name = name;
    if (mode) profile->mode = *mode;
    const bool saved = profile->Save();
    if (saved && (!listed || ProfileManager::WriteList())) {
        if (!listed) ProfileManager::Select(previous);
        return added;
    }
    // Nothing of the new player is stored: it leaves the list again, unsaved, and no list in
    // memory names it either.
    DeleteCurrentProfile();
    ProfileManager::currentIndex = -1;
    names.pop_back();
    if (saved && !hadFile) RemoveProfileFile(name);
    logPrintf(saved ? "ProfileManager: the list naming \"%s\" could not be written; it is not added"
                    : "ProfileManager: the file of \"%s\" could not be written; it is not added",
              name.c_str());
    ProfileManager::Select(previous);
    if (saved) StoreListKeys();
    return ProfileManager::kNotSaved;
}

}  // namespace

Profile* GetCurrentProfile() {
    if (!currentProfile) currentProfile = new Profile;
    return currentProfile;
}

void ShutdownProfiles() {
    DeleteCurrentProfile();
    ProfileManager::names.clear();
    listHeld = false;
}

std::string ProfileManager::MakeKey(int index) {
    return std::string(kKeyPrefix) + std::to_string(index);
}

std::string ProfileManager::GetName(int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

int ProfileManager::Find(const std::string& name) {
    const auto found = std::find_if(names.begin(), names.end(), [&name](const std::string& known) {
        return IsSameProfileName(known, name);
    });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void ProfileManager::Load() {
    LogDamagedList();
    int count = 0;
    cfgGetUserInt(kSection, "count", &count, 0);
    if (count > kMaxStoredProfiles) {
        logPrintf("ProfileManager: profgame.ini lists %d profiles; the first %d are read", count,
                  kMaxStoredProfiles);
        count = kMaxStoredProfiles;
    }
    int current = 0;
    cfgGetUserInt(kSection, "current", &current, 0);
    if (count > 0 && (current < 0 || current >= count)) {
        logPrintf("ProfileManager: the current profile %d is not in the list; the first is current", current);
        current = 0;
    }
    names.clear();
    int kept = -1;
    for (int i = 0; i < count; ++i) {
        const std::string name = cfgGetUserString(kSection, MakeKey(i).c_str(), "").c_str();
        if (!IsUsableProfileName(name)) {
            logPrintf("ProfileManager: profile_%d \"%s\" cannot name a profile file; it is left out", i,
                      name.c_str());
            continue;
        }
        // Both entries would share one file: deleting either would take the other's records.
        if (const int same = Find(name); same != -1) {
            logPrintf("ProfileManager: profile_%d \"%s\" repeats a name of the list; it is left out", i,
                      name.c_str());
            if (i == current) kept = same;
            continue;
        }
        if (i == current) kept = static_cast<int>(names.size());
        names.push_back(name);
    }
    LogProfilesOffTheList(names);
    listHeld = !KeepListReadInPart();
    if (names.empty())
        current = -1;
    else
        current = kept < 0 ? 0 : kept;
    if (current != -1) Select(current);
}

void ProfileManager::Save() {
    WriteList();
    if (currentIndex != -1) GetCurrentProfile()->Save();
}

bool ProfileManager::WriteList() {
    if (listHeld) {
        logPrintf(
            "ProfileManager: profgame.ini is not written over, as what its reading left out is kept "
            "nowhere else");
        return false;
    }
    StoreListKeys();
    return cfgSaveUser();
}

void ProfileManager::Select(int index) {
    if (index != currentIndex && currentProfile) {
        // Changes not saved yet would be lost with the object.
        if (!currentProfile->id_.empty()) currentProfile->Save();
        DeleteCurrentProfile();
    }
    currentIndex = index;
    if (index == -1) return;
    QZ_ASSERT(index >= 0 && index < static_cast<int>(names.size()));
    Profile* profile = GetCurrentProfile();
    profile->id_ = names[index];
    profile->Load();
    // A listed player whose file is missing, or gives no name, is still that player.
    if (profile->name.empty()) profile->name = names[index];
    profile->ApplyVolumes();
}

int ProfileManager::Add(const std::string& name, std::optional<Game::EGameMode> mode) {
    return AddProfile(name, mode, false);
}

int ProfileManager::AddCurrent(const std::string& name, Game::EGameMode mode) {
    return AddProfile(name, mode, true);
}

bool ProfileManager::Rename(const std::string& newName) {
    if (currentIndex == -1) return false;
    if (!IsUsableProfileName(newName)) {
        logPrintf("ProfileManager: \"%s\" cannot name a profile file; the profile keeps its name",
                  newName.c_str());
        return false;
    }
    userProfileDelete(names[currentIndex].c_str());
    const std::string oldName = names[currentIndex];
    Profile* profile = GetCurrentProfile();
    const std::string oldDisplayName = profile->name;
    // The new file first, then the list naming it: at every step the list leads to a file
    // holding the records.
    profile->id_ = newName;
    profile->name = newName;
    names[currentIndex] = newName;
    if (!profile->Save() || !WriteList()) {
        logPrintf("ProfileManager: \"%s\" could not be saved; the profile keeps the name \"%s\"",
                  newName.c_str(), oldName.c_str());
        names[currentIndex] = oldName;
        cfgSetUserString(kSection, MakeKey(currentIndex).c_str(), oldName.c_str(), false);
        profile->id_ = oldName;
        profile->name = oldDisplayName;
        return false;
    }
    Select(currentIndex);
    return true;
}

bool ProfileManager::Delete(int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) return false;
    const std::string deleted = names[index];
    userProfileDelete(deleted.c_str());
    names.erase(names.begin() + index);
    if (currentIndex > 0 && currentIndex >= index) --currentIndex;
    if (names.empty()) currentIndex = -1;
    // The shortened list is written whole before the file goes, so the list never names a
    // player whose file is gone, and a list that stays as it was keeps the file too.
    const bool listed = WriteList();
    if (listed) {
        RemoveProfileFile(deleted);
    } else {
        logPrintf("ProfileManager: the list without \"%s\" could not be saved; its file is kept",
                  deleted.c_str());
    }
    DeleteCurrentProfile();
    if (currentIndex != -1) Select(currentIndex);
    return listed;
}
