/*
 * Opens, reads and writes files below the user data folder and manages the player profiles. The
 * file helpers all go through userFileOpen, which checks the name, builds the path and opens it
 * with the file manager; the helpers close what they open, while a direct caller receives the open
 * file. The profile functions combine the sections of profile.ini, whose path cfgInitUserFiles
 * must have set, with a current name held only in memory.
 */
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
#include "engine/core/str/convert.h"

namespace {

bool IsPlainPart(const std::string& part) {
    return !part.empty() && part != "." && part != ".." && part.find_first_of("/\\") == std::string::npos;
}

// A plain file name, or one sub-folder and a plain file name.
bool IsUserFileName(const char* name) {
    if (!name) return false;
    const std::string text = name;
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return IsPlainPart(text);
    // Splitting at the first slash is enough: "a/b/c" leaves "b/c" as the second part, which
    // IsPlainPart refuses for its slash, and "/x" leaves an empty first part.
    return IsPlainPart(text.substr(0, slash)) && IsPlainPart(text.substr(slash + 1));
}

std::string& CurrentProfile() {
    static std::string name;
    return name;
}

// The user data folder + "/" + name, taken through UTF-16 as the file code builds it, so that
// a name of ill-formed UTF-8 reaches the system as well-formed text; "" when it does not fit.
std::string UserFilePath(const char* name) {
    const std::string joined = std::string(appGetUserDataPath().c_str()) + "/" + name;
    // No UTF-8 byte gives more than one UTF-16 unit, and no unit more than three UTF-8 bytes.
    std::u16string wide(joined.size() + 1, u'\0');
    // For 10 joined bytes this gives 31 bytes and the wide buffer 11 units, each with room for the
    // terminator.
    std::string path(3 * joined.size() + 1, '\0');
    if (!strUtf8ToWideBuf(wide.data(), wide.size(), joined.c_str()) ||
        !strWideToUtf8Buf(path.data(), path.size(), wide.c_str()))
        return std::string();
    // Drops the unused zero padding, so that the size covers the text alone and the folder can be
    // cut from it.
    path.resize(std::strlen(path.c_str()));
    return path;
}

}  // namespace

cFileBase* userFileOpen(const char* name, int mode) {
    if (!IsUserFileName(name)) {
        logPrintf("userFileOpen: refused the file name \"%s\"", name ? name : "");
        return nullptr;
    }
    const std::string path = UserFilePath(name);
    if (path.empty()) {
        logPrintf("userFileOpen: the path of \"%s\" is too long", name);
        return nullptr;
    }
    // Reads never create a folder. The cut at the last slash turns ".../tutorials/P1.tss" into
    // ".../tutorials".
    if (mode == kFileWrite && std::strchr(name, '/'))
        cFileManagerImpl::GetInstance()->CreateDirectory(path.substr(0, path.rfind('/')).c_str(), false);
    return cFileManagerImpl::GetInstance()->Open(path.c_str(), mode);
}

// An empty file and one that cannot be opened both give 0.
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
    // Compared in 64 bits, so a large file size is not cut before the minimum is taken; the result
    // never exceeds size, so the cast loses nothing.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, file->GetSize()));
    const size_t got = file->Read(buffer, wanted);
    cFileManagerImpl::GetInstance()->Close(file);
    return got;
}

size_t userFileWrite(const void* data, size_t size, const char* name) {
    // Returns before the file is opened for writing, so a call without data leaves an existing
    // file as it was.
    if (!data || size == 0) return 0;
    cFileBase* file = userFileOpen(name, kFileWrite);
    if (!file) return 0;
    const size_t written = file->Write(data, size);
    // Close comes first in the condition so that it also runs after a short write; the count is
    // returned only if both the close and the full write succeeded.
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

// The pointer refers to the stored name itself, so copy the text if it must outlast a later set or
// delete.
const char* userProfileGetCurrent() {
    return CurrentProfile().c_str();
}

void userProfileSetCurrent(const char* name) {
    CurrentProfile() = name ? name : "";
}

void userProfileDelete(const char* name) {
    if (!name || !*name) return;
    // The save would otherwise write a profile.ini of nothing but its signature.
    if (userProfileExists(name)) iniDeleteSection(cfgGetUserFilePaths().profile.c_str(), name);
    // Done even when profile.ini has no such section, so a current profile that was never saved is
    // forgotten too.
    if (strCompareNoCase(CurrentProfile().c_str(), name) == 0) CurrentProfile().clear();
}
