#pragma once
// The list of player names in section "Profiles" of profgame.ini ("count", "profile_<i>",
// "current"), and the one Profile object of the current player, which it owns.
#include <optional>
#include <string>
#include <vector>

#include "src/shell/game_mode.h"

class Profile;

class ProfileManager {
public:
    ProfileManager() = delete;

    // Reads the list (at most 12 names; names that cannot be file names or repeat an earlier one
    // in any letter case are dropped with a log line, and a damaged list is logged) and selects
    // the stored current profile. A file whose names the list leaves out is kept beside it, as
    // "profgame.ini.unread" (logged); when no copy can be kept, the list is not written over.
    static void Load();
    // Writes the list and saves the current profile.
    static void Save();
    // What Add answers for a name that cannot name a file, and for a profile whose file could not
    // be written.
    static constexpr int kRefusedName = -1;
    static constexpr int kNotSaved = -2;
    // Appends a profile, creating its file with the name (and the mode, when one is given), and
    // answers its index; the selection stays. An empty name is fatal; one that cannot name a
    // file is refused (logged); a profile whose file could not be written is not added (logged),
    // so that no list written later names a player without a file.
    static int Add(const std::string& name, std::optional<Game::EGameMode> mode = std::nullopt);
    // Adds the profile as Add does, makes it current and writes the list naming it. When the list
    // cannot be written, kNotSaved: the list in memory and the selection stay as they were, and
    // a file the add created goes again (logged).
    static int AddCurrent(const std::string& name, Game::EGameMode mode);
    static std::string GetName(int index);
    // The index of the name in the list, in any ASCII letter case (one file for both); -1 none.
    static int Find(const std::string& name);
    // Renames the current profile: its file under the new name, then the list; the old file
    // stays. False, with the profile keeping its name, when the new file does not read back or
    // the list cannot be written, or for a name that cannot name a file (logged).
    static bool Rename(const std::string& newName);
    // Removes a profile: the shortened list is written, then its file deleted; false when the
    // list could not be written, and the file then stays. The profile at that index, if any,
    // becomes current.
    static bool Delete(int index);
    // Makes a profile current (-1 none; another index outside the list is fatal), saving the
    // outgoing one; the current index changes nothing.
    static void Select(int index);
    static std::string MakeKey(int index);
    // Writes the list and the current index into profgame.ini; false when it was not written
    // (logged), or is held as read in part.
    static bool WriteList();

    static std::vector<std::string> names;
    static int currentIndex;
};

// Frees the current profile without saving and empties the list; runs at process exit.
void ShutdownProfiles();
