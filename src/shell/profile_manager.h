#pragma once
// The list of player profiles, kept in section "Profiles" of profgame.ini.
// Interim: no list yet; Save saves the current profile, until the profile list completes it.

namespace ProfileManager {

// Writes the list and saves the current profile.
void Save();

}  // namespace ProfileManager
