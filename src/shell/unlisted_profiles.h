#pragma once
// What a stopped rename or delete, or a hand-edited profgame.ini, leaves behind: listed
// players without a profile file, and players' files (profiles, their kept copies, tutorial
// progress) of no listed player.
#include <string>
#include <vector>

// Logs each such player and file of the user data folder, changing nothing: an unlisted file
// stays for its player to take back, and no listed name's default values are ever written
// over it.
void LogProfilesOffTheList(const std::vector<std::string>& names);
