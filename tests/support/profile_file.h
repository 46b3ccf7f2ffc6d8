#pragma once
// Where a profile of the given identifier is saved: "<id>.ini" in the user data folder.
#include <filesystem>
#include <string>

#include "engine/core/config/user_folders.h"
#include "engine/platform/system/native_path.h"

namespace test {

inline std::filesystem::path SavedProfileFile(const std::string& id) {
    return std::filesystem::path(platform::NativePath(appGetUserDataPath().c_str())) / (id + ".ini");
}

}  // namespace test
