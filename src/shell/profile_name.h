#pragma once
// Profile names become file names in the user data folder: "<name>.ini".
#include <string>
#include <string_view>

// A name that is a plain file name (not empty, at most 64 bytes, no "/", "\", ":" or control
// character, not "." or "..") and none of the engine's own ini files there (profgame, profile,
// scores, QZEngine, in any letter case), which its profile's save would overwrite. It must also
// come back unchanged from the files that store it: well-formed UTF-8 (the file layer would
// replace the rest), no blank at either end and no double quote or "=" first (the list file's
// reader drops them).
bool IsUsableProfileName(std::string_view name);
// One of the engine's own ini files of the user data folder, by its base name in any letter case.
bool IsEngineIniName(std::string_view baseName);
// Two names of one profile file: equal but for ASCII letter case.
bool IsSameProfileName(std::string_view a, std::string_view b);
// The name a name box confirms: the typed text without the blanks at its ends.
std::string TrimProfileName(std::string_view typed);
// A usable name that no ini file in the user data folder has as its base name, in any letter
// case: a new or renamed profile must not take another profile's file or the engine's own,
// whether or not that file has been written yet.
bool IsFreeProfileName(std::string_view name);
