#include "engine/core/config/user_folders.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/config/settings.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/ini/ini.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"
#include "engine/platform/system/native_path.h"
#include "engine/platform/system/program_name.h"
#include "engine/platform/system/special_folders.h"

namespace {

constexpr const char* kTempFolderName = "org.wayforge.engine.temp";

std::u16string ToBackslashes(std::u16string path) {
    for (char16_t& c : path)
        if (c == u'/') c = u'\\';
    return path;
}

gWString Wide(const std::string& text) {
    gWString wide;
    wide.SetUtf8(text.c_str());
    return wide;
}

gString Narrow(const gWString& text) {
    gString narrow;
    narrow.SetWide(text);
    return narrow;
}

bool IsAsciiAlphanumeric(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A path of "." and separators only names the base folder itself, where the files would lie
// loose among other programs' folders.
bool NamesAFolderOfItsOwn(std::string_view path) {
    return path.find_first_not_of("./\\") != std::string_view::npos;
}

// Why [main] path is not used ("" when it is, or when there is none).
std::string& PathRefusal() {
    static std::string refusal;
    return refusal;
}

// [main] path as written, else [main] name with characters 1 to 255 that are not letters or
// digits turned into '_'. When game.ini names neither, the program's file name takes the
// place of [main] name, so that nothing lands loose in the user's base folders. A path that
// could lead outside the base folders or names no folder of its own is refused and the name's
// rule taken instead.
const gWString& SubFolder() {
    static const gWString sub = [] {
        const gString gameIni = cfgGetGameIniPath();
        const char16_t* path = iniGetWString(gameIni.c_str(), "main", "path", u"");
        if (path && *path) {
            const gString narrow = Narrow(gWString(path));
            const char* escape = pathEscapeOf(narrow.c_str());
            if (escape == nullptr && NamesAFolderOfItsOwn(narrow.c_str())) return gWString(path);
            PathRefusal() =
                "[main] path \"" + std::string(narrow.c_str()) + "\" in " +
                platform::NativePath(gameIni.c_str()) +
                (escape != nullptr ? std::string(" has ") + escape : " names no folder of its own");
        }
        std::u16string name = iniGetWString(gameIni.c_str(), "main", "name", u"");
        if (name.empty()) name = Wide(platform::ProgramName()).c_str();
        for (char16_t& c : name)
            if (c >= 1 && c <= 255 && !IsAsciiAlphanumeric(c)) c = u'_';
        return gWString(name.c_str());
    }();
    return sub;
}

std::vector<std::string>& FolderFailures() {
    static std::vector<std::string> failures;
    return failures;
}

// Creates the folder with its parents; a failure other than an existing folder is kept with its
// reason for the start-up to log (the log itself lives in these folders).
void CreateFolder(const gString& folder) {
    if (fileCreateDirectory(folder.c_str()) || errno == EEXIST) return;
    const int error = errno;
    FolderFailures().push_back("Cannot create the folder " + platform::NativePath(folder.c_str()) + ": " +
                               std::generic_category().message(error));
}

// pathJoinW(base, sub-folder) in backslashes, created with its parents.
gWString UserFolder(const std::string& base) {
    const gWString joined = pathJoinW(Wide(base), SubFolder());
    const gWString folder(ToBackslashes(joined.c_str()).c_str());
    CreateFolder(Narrow(folder));
    return folder;
}

gString Subfolder(const gString& parent, const char* name) {
    const gString folder(strTransform(pathJoinG(parent, name).c_str(), kStrToBackslashes).c_str());
    CreateFolder(folder);
    return folder;
}

}  // namespace

std::vector<std::string> appTakeUserFolderFailures() {
    return std::exchange(FolderFailures(), {});
}

const std::string& appGetUserFolderRefusal() {
    SubFolder();
    return PathRefusal();
}

const gWString& appGetUserDataPathW() {
    static const gWString folder = UserFolder(platform::UserDataHome());
    return folder;
}

const gString& appGetUserDataPath() {
    static const gString folder = Narrow(appGetUserDataPathW());
    return folder;
}

const gWString& appGetLocalDataPathW() {
    static const gWString folder = [] {
        const std::string base = platform::UserStateHome();
        return base.empty() ? appGetUserDataPathW() : UserFolder(base);
    }();
    return folder;
}

const gString& appGetLocalDataPath() {
    static const gString folder = Narrow(appGetLocalDataPathW());
    return folder;
}

const gString& appGetDebugPath() {
    static const gString folder = Subfolder(appGetLocalDataPath(), "debug");
    return folder;
}

const gString& appGetTempPath() {
    static const gString folder = [] {
        const std::string cache = platform::UserCacheHome();
        const gString parent = cache.empty() ? appGetLocalDataPath() : Narrow(UserFolder(cache));
        return Subfolder(parent, kTempFolderName);
    }();
    return folder;
}
