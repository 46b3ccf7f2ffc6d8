/*
 * Decides whether a typed name can serve as the base name of a profile's ini file, and compares
 * such names ignoring ASCII letter case. The checks form layers: IsUsableProfileName looks at the
 * name alone, and IsFreeProfileName runs it first, then searches the user data folder. No state is
 * kept between calls.
 */
#include "src/shell/profile_name.h"

#include <algorithm>
#include <string>

#include "engine/core/config/user_folders.h"
#include "engine/core/fs/directory_listing.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/str/path.h"
#include "engine/core/str/unicode.h"

namespace {

// Counted in bytes of UTF-8, so a name made of two-byte letters reaches the limit at 32 of them.
constexpr size_t kMaxNameBytes = 64;
constexpr std::string_view kEngineIniNames[] = {"profgame", "profile", "scores", "qzengine"};

// The byte must arrive unsigned: as a negative char, the parts of a non-ASCII letter would compare
// below 0x20 and be refused.
bool IsRefusedByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == ':';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case only: the engine's names are ASCII, and the process's locale plays no part.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test has to come first, since std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The file layer takes names through UTF-16: what does not come back the same is ill-formed.
bool SurvivesUtf16(std::string_view name) {
    return unicodeUtf16ToUtf8String(unicodeUtf8ToUtf16String(name)) == name;
}

}  // namespace

bool IsUsableProfileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return IsRefusedByte(static_cast<unsigned char>(c)); }))
        return false;
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '"' || name.front() == '=' ||
        !SurvivesUtf16(name))
        return false;
    return !IsEngineIniName(name);
}

bool IsEngineIniName(std::string_view baseName) {
    return std::any_of(std::begin(kEngineIniNames), std::end(kEngineIniNames),
                       [baseName](std::string_view engine) { return EqualsNoCase(baseName, engine); });
}

bool IsSameProfileName(std::string_view a, std::string_view b) {
    return EqualsNoCase(a, b);
}

std::string TrimProfileName(std::string_view typed) {
    const size_t first = typed.find_first_not_of(' ');
    // An empty or all-blank text ends here; substr would throw on npos.
    if (first == std::string_view::npos) return std::string();
    // For "  Ann B " first is 2 and the last non-blank is 6, so 5 characters remain: "Ann B", its
    // inner blank kept.
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

bool IsFreeProfileName(std::string_view name) {
    if (!IsUsableProfileName(name)) return false;
    cFileManager* files = cFileManagerImpl::GetInstance();
    cDirectoryListing* listing = files->ListDirectory(appGetUserDataPath().c_str());
    // A folder that yields no listing counts as holding no files, so the name is free.
    if (listing == nullptr) return true;
    const bool taken = std::any_of(listing->Begin(), listing->End(), [name](const sDirectoryEntry& entry) {
        return !entry.isDirectory && EqualsNoCase(pathGetExtension(entry.name), "ini") &&
               EqualsNoCase(pathRemoveExtension(entry.name), name);
    });
    files->Release(listing);
    return !taken;
}
