#include "src/shell/profile_name.h"

#include <algorithm>

namespace {

constexpr size_t kMaxNameBytes = 64;
constexpr std::string_view kEngineIniNames[] = {"profgame", "profile", "scores", "qzengine"};

bool IsRefusedByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == ':';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case only: the engine's names are ASCII, and the process's locale plays no part.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

bool IsUsableProfileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return IsRefusedByte(static_cast<unsigned char>(c)); }))
        return false;
    return std::none_of(std::begin(kEngineIniNames), std::end(kEngineIniNames),
                        [name](std::string_view engine) { return EqualsNoCase(name, engine); });
}
