#pragma once
// One running instance per user data folder: the players' files there have one writer. The
// lock is a file in that folder, so copies started with different runtime folders, or none,
// still find each other, and a copy on another data folder runs beside them.

// The lock file's name in the user data folder.
inline constexpr const char* kInstanceLockFileName = "instance.lock";

// Takes the lock of the user data folder for this process (the folders must be known); false
// when another running instance holds it. The name is the program's, for the log line.
bool appTakeInstanceLock(const char* name);
void appReleaseInstanceLock();
