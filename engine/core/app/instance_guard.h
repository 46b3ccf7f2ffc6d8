#pragma once
// One running instance per window class and title: the place of the system's search for an
// existing window is a lock file in the user's runtime folder (else the local data folder).

// Takes the lock of the name for this process; false when another running instance holds it
// (the name may come from the data: it is reduced to a safe file name).
bool appTakeInstanceLock(const char* name);
void appReleaseInstanceLock();
