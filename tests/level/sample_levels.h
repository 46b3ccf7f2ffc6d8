#pragma once
// The sample levels of every mode, for the tests that hold for each: their paths as the level
// screen opens them ("res/json/levels_easy/level1_01.json"), sorted, and a test name for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string> SampleLevelFiles() {
    std::vector<std::string> files;
    for (const char* mode : {"levels", "levels_easy", "levels_hard", "levels_relax"}) {
        const std::string folder = std::string(WAYFORGE_SOURCE_DIR "/assets/res/json/") + mode;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("level", 0) == 0 && entry.path().extension() == ".json")
                files.push_back(std::string("res/json/") + mode + "/" + name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// "levels_easy_level1_01_json" for "res/json/levels_easy/level1_01.json".
inline std::string SampleLevelTestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(std::string("res/json/").size());
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

}  // namespace test
