/*
 * Checks the loose-file side of the file layer against real files in a temporary folder, calling
 * both the handle-based functions and the manager singleton. The fixture makes that folder the
 * current directory before each test, so a relative name such as "a.txt" resolves inside it. Found
 * paths come back with a leading ".\\", backslashes and lower case, whatever spelling was asked
 * for. The manager outlives a single test, so handles are closed and listings released before a
 * test ends.
 */
#include "engine/core/fs/file_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/fs/file_api.h"
#include "tests/core_fs/pack_fixture.h"

namespace {

cFileManager& Manager() {
    return *cFileManagerImpl::GetInstance();
}

class FileManagerTest : public test::GameFolderTest {};

TEST_F(FileManagerTest, HandlesReuseTheFirstFreeSlotAndRefuseUnknownOnes) {
    folder_.Write("a.txt", "a");
    // Handles count from 1, which leaves 0 free to mean failure, as for the missing file at the
    // end. The exact numbers hold only while no earlier test has left a handle open.
    const int first = fileOpen("a.txt", kFileRead);
    const int second = fileOpen("a.txt", kFileRead);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(fileClose(first), 1);
    // Handle 2 is still open here, so getting 1 rather than 3 shows that the lowest free slot is
    // taken.
    EXPECT_EQ(fileOpen("a.txt", kFileRead), 1);
    for (int unknown : {0, -1, 3, 100000}) {
        EXPECT_EQ(fileGetHandleObject(unknown), nullptr) << unknown;
        EXPECT_EQ(fileWrite(unknown, "x", 1), 0u) << unknown;
        EXPECT_EQ(fileClose(unknown), 0) << unknown;
    }
    EXPECT_EQ(fileClose(1), 1);
    EXPECT_EQ(fileClose(2), 1);
    EXPECT_EQ(fileOpen("missing.txt", kFileRead), 0);
}

TEST_F(FileManagerTest, RelativeWritesGoToTheWorkingFolderAndReplaceWhole) {
    folder_.Write("data/_localization/en/w.txt", "localised");
    // A read of w.txt would prefer the localised copy, so a save that used the same lookup would
    // overwrite the wrong file.
    EXPECT_EQ(Manager().SaveFile("w.txt", "saved", 5), 5u);
    EXPECT_EQ(test::ReadFile(folder_.Path() / "w.txt"), "saved");
    EXPECT_EQ(test::ReadFile(folder_.Path() / "data/_localization/en/w.txt"), "localised");
}

TEST_F(FileManagerTest, EmptyFilesLoadAsNothing) {
    folder_.Write("empty.bin", "");
    // The non-null start shows that fileLoad itself clears the pointer for an empty file.
    void* buffer = reinterpret_cast<void*>(1);
    EXPECT_EQ(fileLoad("empty.bin", &buffer), 0u);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(fileLoad("missing.bin", &buffer), 0u);
}

TEST_F(FileManagerTest, FontsPreferTheXmlForm) {
    folder_.Write("fonts/a.fh", "bitmap");
    folder_.Write("fonts/b.fxml", "xml");
    int flag = -1;
    // Only a.fh exists, so the lookup falls back from the extension asked for. The flag tells the
    // caller which form was found: 0 for .fh, 1 for .fxml.
    EXPECT_EQ(Manager().FindFont("fonts/a.fxml", &flag), ".\\fonts\\a.fh");
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Manager().FindFont("Fonts/B", &flag), ".\\fonts\\b.fxml");
    EXPECT_EQ(flag, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Manager().FindFont("fonts/None.fh", &flag), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Font was not found: fonts/none.fh"),
              std::string::npos);
}

TEST_F(FileManagerTest, MoveNeverReplacesAndFoldersNeedAbsolutePaths) {
    const std::string from = folder_.Write("from.txt", "from").string();
    const std::string to = folder_.Write("to.txt", "to").string();
    EXPECT_FALSE(Manager().MoveFile(from.c_str(), to.c_str()));
    EXPECT_EQ(test::ReadFile(to), "to");
    EXPECT_FALSE(Manager().MoveFile("from.txt", "moved.txt")) << "relative paths are refused";
    EXPECT_TRUE(Manager().MoveFile(from.c_str(), (folder_.Path() / "moved.txt").c_str()));

    EXPECT_FALSE(Manager().CreateDirectory("made", true));
    const std::string made = (folder_.Path() / "made" / "deep").string();
    EXPECT_TRUE(fileCreateDirectory(made.c_str()));
    folder_.Write("made/deep/x.txt", "x");
    folder_.Write("made/deep/sub/y.txt", "y");
    // Only files directly inside the folder go, so x.txt is deleted while sub/y.txt survives.
    EXPECT_TRUE(fileEmptyDirectory(made.c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "made/deep/x.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "made/deep/sub/y.txt")) << "sub-folders stay";
}

TEST_F(FileManagerTest, ListingsMergePacksAndDisk) {
    folder_.Write("res/disk.txt", "d");
    folder_.Write("res/both.txt", "d");
    ASSERT_TRUE(PythonZip(
        "l.zip", "('res/pack.txt', 'p', False), ('res/both.txt', 'p', False), ('res/sub/x', 'x', False)"));
    Mount("l.zip");
    cDirectoryListing* listing = Manager().ListDirectory("res");
    ASSERT_TRUE(listing);
    std::vector<std::pair<std::string, bool>> names;
    for (auto it = listing->Begin(); it != listing->End(); ++it)
        names.emplace_back(it->name, it->isDirectory);
    Manager().Release(listing);
    // Sorting keeps the comparison independent of listing order. both.txt must appear once
    // although pack and disk each have it, and "sub" exists only as part of a member's name.
    std::sort(names.begin(), names.end());
    const std::vector<std::pair<std::string, bool>> expected = {
        {"both.txt", false}, {"disk.txt", false}, {"pack.txt", false}, {"sub", true}};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Manager().ListDirectory("nowhere"), nullptr);
}

}  // namespace
