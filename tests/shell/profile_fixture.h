#pragma once
// Profiles in the test program's user data folder: each test starts without profile files (nor
// their kept copies), with an empty list in profgame.ini and no current profile, and leaves the
// same behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/config/settings.h"
#include "engine/core/config/user_folders.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/system/native_path.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "tests/support/headless.h"

namespace test {

inline std::filesystem::path UserDataFolder() {
    return platform::NativePath(appGetUserDataPath().c_str());
}

inline std::filesystem::path ProfileFile(const std::string& id) {
    return UserDataFolder() / (id + ".ini");
}

// How often the text stands in the log.
inline int Occurrences(const std::string& log, const std::string& text) {
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear() {
        ShutdownProfiles();
        ProfileManager::currentIndex = -1;
        for (const char* key : {"count", "current"}) cfgDeleteUserKey("Profiles", key, false);
        for (int i = 0; i < 16; ++i) cfgDeleteUserKey("Profiles", ProfileManager::MakeKey(i).c_str(), false);
        cfgSaveUser();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(UserDataFolder(), error)) {
            const std::string name = entry.path().filename().string();
            const bool kept = name.find(".ini.unread") != std::string::npos;
            if ((entry.path().extension() == ".ini" && name != "profgame.ini" && name != "profile.ini") ||
                kept)
                std::filesystem::remove(entry.path());
        }
        sndSetCategoryVolume(1.0f, kSndCategoryEffects);
        sndSetCategoryVolume(1.0f, kSndCategoryMusic);
    }

    // A profile file of the given lines, each ended by a line feed.
    static void WriteProfileFile(const std::string& id, const std::string& text) {
        std::filesystem::create_directories(UserDataFolder());
        FILE* file = std::fopen(ProfileFile(id).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    // A fresh object that reads the identifier's file.
    static Profile Loaded(const std::string& id) {
        Profile profile;
        profile.id_ = id;
        profile.Load();
        return profile;
    }
};

}  // namespace test
