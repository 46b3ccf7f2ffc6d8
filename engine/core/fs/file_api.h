#pragma once
// The file manager for the engine's C-style code. Names are UTF-8.
#include <cstddef>
#include <string>

class cFileBase;

bool fileExists(const char* path);
// The size and a buffer from memAlloc (freed by the caller with memFree); 0 and no buffer
// when the file is missing, empty or unreadable.
size_t fileLoad(const char* path, void** buffer);
bool fileDelete(const char* path);
// A handle (1 and up) of the open file in the handle table, 0 on failure.
int fileOpen(const char* path, int mode);
size_t fileWrite(int handle, const void* data, size_t count);
// 0 for a handle that is not open, or when closing failed (a written file did not reach the
// disk and the old one is unchanged); 1 otherwise.
int fileClose(int handle);
// The open file of a handle, null for one that is not open.
cFileBase* fileGetHandleObject(int handle);
bool fileCreateDirectory(const char* path);
bool fileCreateDirectoryW(const char16_t* path);
bool fileEmptyDirectory(const char* path);
// The full path of a file through the search folders; false when not found.
bool fileFind(std::string& result, const char* name);
