#pragma once
// Creating, renaming and deleting the current profile together with its tutorial progress.
// Each writes the new state whole before it removes the old (the new files, then the list, then
// the old files), so a process stopped between any two file operations leaves every player
// reachable with its records at the next start.
#include <string>

#include "src/shell/game_mode.h"

// Makes a profile of the name with the mode and makes it current: its file, then the list
// naming it, so the player is in the saved list from now on. A name's file the list lacks is
// taken back with its records; without one, a progress file of the name (one a stopped change
// left) is removed first (logged), so the new player starts with none. The new index, or
// ProfileManager::kRefusedName for a name that cannot name a file, or ProfileManager::kNotSaved
// when its file or the list could not be written: the list then stays without it (logged).
int CreateCurrentProfile(const std::string& name, Game::EGameMode mode);
// The text key of the box that tells why CreateCurrentProfile made no profile.
const char* RefusedProfileText(int answer);
// Renames the current profile to a name no file has yet; false when the new files could not be
// written: the profile then keeps its name and its files (logged). Its own name, in any letter
// case, changes nothing.
bool RenameCurrentProfile(const std::string& newName);
// Deletes the current profile, its file and its progress; nothing without a current profile.
void DeleteCurrentProfileWithProgress();
// The path of a file below the user data folder, by the checked identifier of its profile: never
// by the display name its file holds, which could lead outside the folder.
std::string UserFile(const std::string& name);
