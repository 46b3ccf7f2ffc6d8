#pragma once
// Profile names become file names in the user data folder: "<name>.ini".
#include <string_view>

// A name that is a plain file name (not empty, at most 64 bytes, no "/", "\", ":" or control
// character, not "." or "..") and none of the engine's own ini files there (profgame, profile,
// scores, QZEngine, in any letter case), which its profile's save would overwrite.
bool IsUsableProfileName(std::string_view name);
// A usable name that no ini file in the user data folder has as its base name, in any letter
// case: a new or renamed profile must not take another profile's file or the engine's own,
// whether or not that file has been written yet.
bool IsFreeProfileName(std::string_view name);
