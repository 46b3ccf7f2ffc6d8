/*
 * Checks that moving a file over an installed one either succeeds whole, with the source gone, or
 * fails with the surviving file unchanged, including when source and target lie on different file
 * systems.
 */
#include "engine/platform/system/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/headless.h"

namespace {

TEST(ReplaceFile, RenamesOverTheTarget) {
    test::TempFolder folder;
    const auto from = folder.Write("new", "new content");
    const auto to = folder.Write("installed", "old content");
    ASSERT_TRUE(platform::ReplaceFile(from.string(), to.string()));
    EXPECT_EQ(test::ReadFile(to), "new content");
    EXPECT_FALSE(std::filesystem::exists(from));
}

TEST(ReplaceFile, AFailedMoveKeepsBothFiles) {
    test::TempFolder folder;
    const auto to = folder.Write("installed", "old content");
    EXPECT_FALSE(platform::ReplaceFile((folder.Path() / "missing").string(), to.string()));
    EXPECT_EQ(test::ReadFile(to), "old content");
    // The second failure is on the target's side: its folder is missing, so the source must
    // survive with its content.
    const auto from = folder.Write("new", "new content");
    EXPECT_FALSE(platform::ReplaceFile(from.string(), (folder.Path() / "no-folder" / "x").string()));
    EXPECT_EQ(test::ReadFile(from), "new content");
}

TEST(ReplaceFile, CopiesAcrossFileSystems) {
    // rename() can't cross file systems, so only differing device numbers make ReplaceFile take
    // its copying path. On one device the test would prove nothing and is skipped.
    struct stat shm {
    }, root{};
    if (stat("/dev/shm", &shm) != 0 || stat(test::TestRoot().c_str(), &root) != 0 ||
        shm.st_dev == root.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The process id keeps test runs going on at the same time from sharing the name.
    const std::string from = "/dev/shm/wayforge-replace-" + std::to_string(getpid());
    test::TempFolder folder;
    const auto to = folder.Write("installed", "old content");
    FILE* file = std::fopen(from.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("across", file);
    std::fclose(file);
    ASSERT_TRUE(platform::ReplaceFile(from, to.string()));
    EXPECT_EQ(test::ReadFile(to), "across");
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary left
}

}  // namespace
