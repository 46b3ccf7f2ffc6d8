// A save that fails is never silent: the error log and the text log name the file and the
// system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/ini/ini.h"
#include "engine/core/log/log.h"
#include "tests/core_fs/pack_fixture.h"
#include "tests/log/log_support.h"

namespace {

// Keeps the error log switched on for the length of one test, on top of the temporary working
// folder.
class SaveFailure : public test::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        gerrSetEnabled(1);
    }
    void TearDown() override {
        // Undoes the setup in reverse order, so the log is off before the base class restores the
        // previous directory.
        gerrSetEnabled(0);
        GameFolderTest::TearDown();
    }

    void ExpectReported(const std::filesystem::path& file, const std::string& reason) {
        // Both logs must hold this exact text, with the path as it was passed in and the system's
        // English wording for the error.
        const std::string line = "Cannot save " + file.string() + ": " + reason;
        EXPECT_NE(test::JoinedTextLog().find(line), std::string::npos) << line;
        EXPECT_NE(test::ReadFile(test::ErrorLogPath()).find(line), std::string::npos) << line;
    }
};

TEST_F(SaveFailure, AnIniFileThatCannotBeWrittenIsReportedWithTheReason) {
    // A folder occupies the name taken.ini, so that save fails for a different reason than the one
    // whose parent folder does not exist.
    std::filesystem::create_directories(folder_.Path() / "taken.ini");
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {folder_.Path() / "no folder/profgame.ini", "No such file or directory"},
        {folder_.Path() / "taken.ini", "Is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(iniSetString(c.file.c_str(), "main", "fullscreen", "1", true), 0u) << c.file;
        ExpectReported(c.file, c.reason);
    }
}

TEST_F(SaveFailure, AWriteThatCannotBeFinishedIsReportedWithTheReason) {
    const auto file = folder_.Path() / "sub/profile.ini";
    std::filesystem::create_directories(file.parent_path());
    const int handle = fileOpen(file.c_str(), kFileWrite);
    ASSERT_NE(handle, 0);
    // The write itself succeeds, because the bytes do not need the final name yet. The failure
    // appears only in fileClose, so a caller that checks just fileWrite would miss it.
    EXPECT_EQ(fileWrite(handle, "[main]\r\n", 8), 8u);
    std::filesystem::remove_all(file.parent_path());  // the new file can no longer take the name
    EXPECT_EQ(fileClose(handle), 0);
    ExpectReported(file, "No such file or directory");
}

}  // namespace
