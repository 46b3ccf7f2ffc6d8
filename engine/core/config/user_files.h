#pragma once
// Files in the user data folder, named by a plain file name or by one sub-folder and a plain
// file name ("tutorials/P1.tss", the folder made when the file is written): any other
// separator, a backslash, or "." or ".." as either part is refused, so no name reaches outside
// the folder.
#include <cstddef>

class cFileBase;

// Null for a refused name or a file that cannot be opened (mode 1 reads, 2 writes).
cFileBase* userFileOpen(const char* name, int mode);
size_t userFileGetSize(const char* name);
// Reads min(size, file size) bytes; the number read (0 for a null buffer or a missing file).
size_t userFileRead(void* buffer, size_t size, const char* name);
// Replaces the file with the data (never leaving it cut or empty); the bytes written, 0 when
// nothing was written.
size_t userFileWrite(const void* data, size_t size, const char* name);

// The engine's current profile name: "" until set; a null name clears it.
const char* userProfileGetCurrent();
void userProfileSetCurrent(const char* name);

// Whether profile.ini has a section of the name, ignoring ASCII case.
bool userProfileExists(const char* name);
// Removes that section from profile.ini and saves it, and clears the current profile name when
// it names that section; nothing for a null or empty name, and no write without that section.
void userProfileDelete(const char* name);
