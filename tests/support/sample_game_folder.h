#pragma once
// A test program's working folder made of a copy of the sample game data (assets/), so that
// the engine reads game.ini, data/ and res/ as the program does; the copy may be changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/config/settings.h"
#include "tests/support/headless.h"

namespace test {

class SampleGameFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        std::filesystem::copy(std::filesystem::path(WAYFORGE_SOURCE_DIR) / "assets", folder_->Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder_->Path());
        cfgInitUserFiles();
    }
    void TearDown() override {
        std::filesystem::current_path(TestRoot());
        folder_.reset();
    }

private:
    std::unique_ptr<TempFolder> folder_;
};

}  // namespace test
