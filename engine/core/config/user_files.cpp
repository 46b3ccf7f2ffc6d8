#include "engine/core/config/user_files.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/config/settings.h"
#include "engine/core/config/user_folders.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/ini/ini.h"
#include "engine/core/ini/ini_file.h"
#include "engine/core/log/log.h"
#include "engine/core/str/bounded.h"

namespace {

bool IsPlainFileName(const char* name) {
    if (!name || !*name || std::strchr(name, '/') || std::strchr(name, '\\')) return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

}  // namespace

cFileBase* userFileOpen(const char* name, int mode) {
    if (!IsPlainFileName(name)) {
        logPrintf("userFileOpen: refused the file name \"%s\"", name ? name : "");
        return nullptr;
    }
    const std::string path = std::string(appGetUserDataPath().c_str()) + "/" + name;
    return cFileManagerImpl::GetInstance()->Open(path.c_str(), mode);
}

size_t userFileGetSize(const char* name) {
    cFileBase* file = userFileOpen(name, kFileRead);
    if (!file) return 0;
    const uint64_t size = file->GetSize();
    cFileManagerImpl::GetInstance()->Close(file);
    return static_cast<size_t>(size);
}

size_t userFileRead(void* buffer, size_t size, const char* name) {
    if (!buffer) return 0;
    cFileBase* file = userFileOpen(name, kFileRead);
    if (!file) return 0;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, file->GetSize()));
    const size_t got = file->Read(buffer, wanted);
    cFileManagerImpl::GetInstance()->Close(file);
    return got;
}

size_t userFileWrite(const void* data, size_t size, const char* name) {
    if (!data || size == 0) return 0;
    cFileBase* file = userFileOpen(name, kFileWrite);
    if (!file) return 0;
    const size_t written = file->Write(data, size);
    return cFileManagerImpl::GetInstance()->Close(file) && written == size ? written : 0;
}

bool userProfileExists(const char* name) {
    if (!name || !*name) return false;
    gINI* profiles = iniGetFile(cfgGetUserFilePaths().profile.c_str());
    if (!profiles) return false;
    return std::any_of(
        profiles->GetSections().begin(), profiles->GetSections().end(),
        [&](gIniSection* section) { return strCompareNoCase(section->GetName().c_str(), name) == 0; });
}

void userProfileDelete(const char* name) {
    iniDeleteSection(cfgGetUserFilePaths().profile.c_str(), name);
}
