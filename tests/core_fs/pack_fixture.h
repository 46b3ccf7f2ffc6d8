#pragma once
// A game folder used as the working folder, with packs made by real tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/fs/fs_object.h"
#include "tests/support/headless.h"

namespace test {

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
    }
    void TearDown() override {
        for (const auto& id : mounted_) QZEngine::FS::CFSObject::GetInstance()->Unmount(id.c_str());
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        std::filesystem::current_path(previous_);
    }

    // Runs a shell command in the game folder; true when it succeeded.
    bool Run(const std::string& command) {
        return std::system(
                   ("cd '" + folder_.Path().string() + "' && " + command + " >/dev/null 2>&1").c_str()) == 0;
    }

    // A pack written by Python's zipfile from "(name, data, deflated)" tuples.
    bool PythonZip(const std::string& pack, const std::string& members) {
        folder_.Write(
            "make_zip.py",
            "import zipfile, warnings\n"
            "warnings.simplefilter('ignore')\n"
            "with zipfile.ZipFile('" +
                pack +
                "', 'w') as z:\n"
                "    for name, data, deflated in [" +
                members +
                "]:\n"
                "        z.writestr(name, data, zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED)\n");
        const bool made = Run("python3 make_zip.py");
        std::filesystem::remove(folder_.Path() / "make_zip.py");
        return made;
    }

    void Mount(const std::string& pack, uint64_t offset = 0, uint64_t length = 0, const char* at = "~") {
        mounted_.push_back(pack);
        QZEngine::FS::CFSObject::GetInstance()->MountAndInit(pack.c_str(), pack.c_str(), offset, length, at);
    }

    TempFolder folder_;

private:
    std::filesystem::path previous_;
    std::vector<std::string> mounted_;
};

}  // namespace test
