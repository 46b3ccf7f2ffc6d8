/*
 * Forwards C-style calls to the file manager singleton and stands small integers in for its file
 * objects. Opening puts the object into the first free slot of one table shared by the whole
 * process, writing and closing look it up there, and closing clears the slot. A number can
 * therefore come back later for a different file.
 */
#include "engine/core/fs/file_api.h"

#include <vector>

#include "engine/core/fs/file_manager.h"
#include "engine/core/str/convert.h"

namespace {

// Handle h is slot h - 1.
std::vector<cFileBase*>& Handles() {
    static std::vector<cFileBase*> handles(256, nullptr);
    return handles;
}

cFileManager& Manager() {
    return *cFileManagerImpl::GetInstance();
}

}  // namespace

bool fileExists(const char* path) {
    return Manager().IsFileExist(path);
}
size_t fileLoad(const char* path, void** buffer) {
    return Manager().LoadFile(path, buffer);
}
bool fileDelete(const char* path) {
    return Manager().DeleteFile(path);
}

int fileOpen(const char* path, int mode) {
    cFileBase* file = Manager().Open(path, mode);
    if (!file) return 0;
    auto& handles = Handles();
    for (size_t slot = 0; slot < handles.size(); ++slot) {
        if (!handles[slot]) {
            handles[slot] = file;
            return static_cast<int>(slot + 1);
        }
    }
    // With every slot taken the table grows by one and its new size is the handle: after 256 open
    // files the next one gets 257.
    handles.push_back(file);
    return static_cast<int>(handles.size());
}

cFileBase* fileGetHandleObject(int handle) {
    const auto& handles = Handles();
    if (handle < 1 || static_cast<size_t>(handle) > handles.size()) return nullptr;
    return handles[handle - 1];
}

size_t fileWrite(int handle, const void* data, size_t count) {
    cFileBase* file = fileGetHandleObject(handle);
    return file ? file->Write(data, count) : 0;
}

int fileClose(int handle) {
    cFileBase* file = fileGetHandleObject(handle);
    if (!file) return 0;
    // The slot is cleared first because the manager deletes the object; the handle is gone even
    // when closing fails.
    Handles()[handle - 1] = nullptr;
    return Manager().Close(file) ? 1 : 0;
}

bool fileCreateDirectory(const char* path) {
    return Manager().CreateDirectory(path, true);
}

bool fileCreateDirectoryW(const char16_t* path) {
    return fileCreateDirectory(strFromWide(path).c_str());
}

bool fileEmptyDirectory(const char* path) {
    return Manager().EmptyDirectory(path);
}

bool fileFind(std::string& result, const char* name) {
    result = Manager().FindFile(name);
    return !result.empty();
}
