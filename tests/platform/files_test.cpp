/*
 * Runs the file layer against real temporary folders: path translation and case matching,
 * replacing writes, reads, error reasons, leftover clean-up, and folder operations. Relative
 * lookups depend on the process's working folder, so those tests switch it for their own duration,
 * while the others build absolute paths. The writing tests follow one path: Open in Write mode,
 * write, then Close, which alone makes the new content visible under the target's name. They judge
 * the result from outside, by reading the target again and by listing the folder, so that a stray
 * temporary file fails them too.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/platform/system/file.h"
#include "engine/platform/system/file_system.h"
#include "engine/platform/system/native_path.h"
#include "tests/platform/working_folder.h"
#include "tests/support/headless.h"

namespace {

using platform::EntryKind;
using platform::File;
using platform::OpenMode;

// The buffer takes the file's size and is then cut to the count really read, so a short read shows
// up as shorter text. The "<missing>" marker keeps a file that can't be opened apart from an empty
// one.
std::string ReadAll(const std::string& path) {
    auto file = File::Open(path, OpenMode::Read);
    if (!file) return "<missing>";
    std::string bytes(file->Size(), '\0');
    bytes.resize(file->Read(bytes.data(), bytes.size()));
    return bytes;
}

// Directory iteration has no defined order, so the names are sorted to be comparable with a fixed
// list. Names that start with a dot are included, which is how a left-over temporary file becomes
// visible.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Both separators may be mixed in one path; a slash that is already there stays as it is.
TEST(NativePath, TurnsBackslashesIntoSlashes) {
    EXPECT_EQ(platform::NativePath(".\\res\\json/a.json"), "./res/json/a.json");
    EXPECT_EQ(platform::NativePath("\\tmp\\x"), "/tmp/x");
}

TEST(ResolvePath, MatchesRelativeComponentsIgnoringCase) {
    test::TempFolder folder;
    folder.Write("Res/Json/Settings.json", "{}");
    // Relative paths resolve from the working folder, so it has to be the temporary one before the
    // first lookup.
    test::ScopedWorkingFolder inside(folder.Path());
    struct Case {
        const char* asked;
        const char* expected;
    } cases[] = {
        {"res/json/settings.json", "Res/Json/Settings.json"},
        {".\\RES\\json\\SETTINGS.JSON", "./Res/Json/Settings.json"},
        {"res//json/settings.json", "Res/Json/Settings.json"},
        {"res/json/new.json", "Res/Json/new.json"},    // a file to be created keeps its name
        {"res/missing/a.json", "Res/missing/a.json"},  // nothing matches below a missing folder
        {"Res/Json/Settings.json", "Res/Json/Settings.json"},
    };
    // Each component is matched by itself: "res" becomes "Res" and "json" becomes "Json", and the
    // last name takes the case found on disk. A doubled slash collapses to one, while a leading
    // "./" is kept.
    for (const auto& c : cases) EXPECT_EQ(platform::ResolvePath(c.asked), c.expected) << c.asked;
    EXPECT_EQ(platform::GetEntryKind("res\\JSON"), EntryKind::Folder);
    uint64_t size = 0;
    EXPECT_EQ(platform::GetEntryKind("RES/json/settings.JSON", &size), EntryKind::File);
    // The size is that of the content "{}", two bytes, which shows that the lookup reached the
    // real file through the differently cased path.
    EXPECT_EQ(size, 2u);
}

TEST(ResolvePath, AbsolutePathsAreTakenAsWritten) {
    test::TempFolder folder;
    folder.Write("Data.txt", "x");
    // Only "Data.txt" exists. The absolute path in lower case must come back unchanged and thus
    // name nothing, so this test needs a file system that tells letter case apart.
    const std::string lower = (folder.Path() / "data.txt").string();
    EXPECT_EQ(platform::ResolvePath(lower), lower);
    EXPECT_EQ(platform::GetEntryKind(lower), EntryKind::Missing);
}

TEST(ResolvePath, ReadsEachFolderListingOnlyWhenTheFolderChanged) {
    test::TempFolder folder;
    folder.Write("Res/A.png", "a");
    test::ScopedWorkingFolder inside(folder.Path());
    // The counter is a running total that earlier lookups may have raised, so the test compares
    // against its value at the start instead of against zero.
    const long start = platform::FolderListingsRead();
    EXPECT_EQ(platform::ResolvePath("Res/A.png"), "Res/A.png");
    EXPECT_EQ(platform::FolderListingsRead(), start) << "a present file needs no listing";

    EXPECT_EQ(platform::ResolvePath("res/a.png"), "Res/A.png");
    const long afterFirst = platform::FolderListingsRead();
    EXPECT_EQ(afterFirst, start + 2);  // the working folder and Res
    for (int i = 0; i < 10; ++i) EXPECT_EQ(platform::ResolvePath("res/a.png"), "Res/A.png");
    // Ten more lookups of the same path add nothing to the count: while neither folder changes,
    // their listings are reused.
    EXPECT_EQ(platform::FolderListingsRead(), afterFirst);

    // A file added through this layer is found at once under another letter case.
    auto file = File::Open("res/B.png", OpenMode::Write);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Close());
    // Res was listed before B.png existed. Creating the file must make that remembered listing
    // count as stale, otherwise this lookup would keep the asked spelling "b.PNG".
    EXPECT_EQ(platform::ResolvePath("res/b.PNG"), "Res/B.png");
}

TEST(File, ReplacingWriteKeepsTheOldFileUntilClose) {
    test::TempFolder folder;
    const std::string path = folder.Write("profile.ini", "old").string();
    auto file = File::Open(path, OpenMode::Write);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("new data", 8), 8u);
    // The writer is still open and has already accepted eight bytes, yet a second reader sees the
    // old content: pending data is kept away from the target until Close.
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ReadAll(path), "new data");
    // One name in the folder means that the target was replaced and no temporary file stayed
    // beside it.
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"profile.ini"});
}

TEST(File, AnUnfinishedReplacingWriteLeavesNothingBehind) {
    test::TempFolder folder;
    const std::string path = folder.Write("profile.ini", "old").string();
    {
        // The inner scope destroys the File without a Close, which must drop the pending data
        // instead of committing it. Without the braces the object would still be alive during the
        // checks below.
        auto file = File::Open(path, OpenMode::Write);
        ASSERT_TRUE(file);
        file->Write("half", 4);
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"profile.ini"});
}

TEST(File, ReplacingWriteKeepsThePermissions) {
    test::TempFolder folder;
    const auto path = folder.Write("private.ini", "old");
    // Read and write for the owner alone is narrower than the mode new files commonly get. Finding
    // it again after Close shows that the replacement took over the old file's mode, not the
    // process's default.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto file = File::Open(path.string(), OpenMode::Write);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Close());
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(File, ReadStopsAtTheEndAndSetsTheFlag) {
    test::TempFolder folder;
    const std::string path = folder.Write("a.bin", "abcdef").string();
    auto file = File::Open(path, OpenMode::Read);
    ASSERT_TRUE(file);
    char buffer[16];
    // Six bytes are in the file. The first read takes four and leaves the flag clear; the second
    // asks for sixteen, gets the remaining two and sets it.
    EXPECT_EQ(file->Read(buffer, 4), 4u);
    EXPECT_FALSE(file->IsEOF());
    EXPECT_EQ(file->Read(buffer, 16), 2u);
    EXPECT_TRUE(file->IsEOF());
    // Seeking clears the end flag. Position 1 also differs from the offset used next, so the Tell
    // check can show whether ReadAt moved it.
    EXPECT_TRUE(file->Seek(1));
    EXPECT_FALSE(file->IsEOF());
    EXPECT_EQ(file->ReadAt(3, buffer, 16), 3u);
    EXPECT_EQ(std::string(buffer, 3), "def");
    EXPECT_EQ(file->Tell(), 1u) << "a read at an offset leaves the position alone";
}

// On Linux open() accepts a folder for reading, so refusing one in Read mode takes a check beyond
// a successful open.
TEST(File, FoldersAndMissingFilesDoNotOpen) {
    test::TempFolder folder;
    EXPECT_FALSE(File::Open(folder.Path().string(), OpenMode::Read));
    EXPECT_FALSE(File::Open(folder.Path().string(), OpenMode::Write));
    EXPECT_FALSE(File::Open((folder.Path() / "none").string(), OpenMode::Read));
}

TEST(File, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    test::TempFolder folder;
    // Each case pairs a path and mode with the errno value expected from Open. A missing parent
    // folder gives ENOENT even for writing: Open doesn't create folders.
    const struct {
        std::string path;
        OpenMode mode;
        int error;
    } cases[] = {
        {(folder.Path() / "none").string(), OpenMode::Read, ENOENT},
        {(folder.Path() / "no folder/profgame.ini").string(), OpenMode::Write, ENOENT},
        {folder.Path().string(), OpenMode::Read, EISDIR},
        {folder.Path().string(), OpenMode::Write, EISDIR},
    };
    for (const auto& c : cases) {
        // Starting from zero for each case ensures that the value compared below was set by this
        // Open and not by the one before.
        int error = 0;
        EXPECT_FALSE(File::Open(c.path, c.mode, &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    auto file = File::Open((folder.Path() / "fine.ini").string(), OpenMode::Write);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Error(), 0);
}

TEST(File, AReplacingWriteThatCannotFinishKeepsItsReason) {
    test::TempFolder folder;
    const auto sub = folder.Path() / "sub";
    std::filesystem::create_directories(sub);
    auto file = File::Open((sub / "profgame.ini").string(), OpenMode::Write);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Write("data", 4), 4u);
    // The folder goes away under the writer: the new file can no longer take the name.
    std::filesystem::remove_all(sub);
    // Opening and writing both succeeded, so Close is the first call that can report the loss. The
    // reason must stay readable from the object after the failed Close.
    EXPECT_FALSE(file->Close());
    EXPECT_EQ(file->Error(), ENOENT);
}

TEST(File, LeftoversOfUnfinishedWritesAreRemovedAndNothingElse) {
    test::TempFolder folder;
    // A writer that dies before Close leaves its temporary file, as a killed save does.
    const pid_t writer = fork();
    if (writer == 0) {
        auto file = File::Open((folder.Path() / "profgame.ini").string(), OpenMode::Write);
        if (file) file->Write("cut", 3);
        _exit(file ? 0 : 1);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::vector<std::string> left = NamesIn(folder.Path());
    // The one name present is the child's temporary file; the target itself was never created.
    ASSERT_EQ(left.size(), 1u);
    // Near misses of the temporary name pattern, each off in one respect: seven hex digits instead
    // of eight, upper-case digits, another suffix, no target name between the dots, no marker at
    // all, or no leading dot.
    const std::vector<std::string> kept = {
        ".profgame.ini.wayforge-save-0123abc",
        ".profgame.ini.wayforge-save-0123ABCD",
        ".profgame.ini.bak",
        "..wayforge-save-01234567",
        "profgame.ini",
        "profile.ini.wayforge-save-0123abcd",
        ".notes.txt.deadbeef",  // a user's own file of the old look
    };
    for (const std::string& name : kept) folder.Write(name, "mine");
    folder.Write(".profile.ini.wayforge-save-deadbeef", "left by another save");
    std::filesystem::create_directories(folder.Path() / ".folder.wayforge-save-01234567");

    // Two files go: the one the child left and the planted one for profile.ini. The target's name
    // doesn't matter, only the pattern. The folder whose name fits the pattern stays, since only
    // files are removed.
    EXPECT_EQ(platform::RemoveLeftoverTemporaries(folder.Path().string()), 2);
    std::vector<std::string> expected = kept;
    expected.push_back(".folder.wayforge-save-01234567");
    // The added folder name belongs among the dotted names, so the list is sorted again to match
    // the order NamesIn gives.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder.Path()), expected);
}

TEST(FileSystem, MoveNeverReplacesAnExistingFile) {
    test::TempFolder folder;
    const std::string from = folder.Write("from.txt", "from").string();
    const std::string to = folder.Write("to.txt", "to").string();
    // The refused move must leave both files with their own content; plain rename() would have
    // replaced the target without complaint.
    EXPECT_FALSE(platform::MoveFileNoReplace(from, to));
    EXPECT_EQ(ReadAll(from), "from");
    EXPECT_EQ(ReadAll(to), "to");
    const std::string fresh = (folder.Path() / "fresh.txt").string();
    EXPECT_TRUE(platform::MoveFileNoReplace(from, fresh));
    EXPECT_EQ(ReadAll(fresh), "from");
    EXPECT_EQ(platform::GetEntryKind(from), EntryKind::Missing);
}

TEST(FileSystem, FoldersAreMadeListedAndRemoved) {
    test::TempFolder folder;
    const std::string deep = (folder.Path() / "a" / "b" / "c").string();
    // The parents "a" and "a/b" don't exist yet, so creation without the parents flag fails and
    // the same call with it succeeds.
    EXPECT_FALSE(platform::CreateFolder(deep, false));
    EXPECT_TRUE(platform::CreateFolder(deep, true));
    EXPECT_FALSE(platform::CreateFolder(deep, true)) << "it exists already";
    folder.Write("a/file.txt", "x");
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder((folder.Path() / "a").string(), entries));
    // The listing comes in no promised order; sorting by name puts the folder "b" before
    // "file.txt", so the indexed checks below hold.
    std::sort(entries.begin(), entries.end(), [](auto& l, auto& r) { return l.name < r.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "file.txt");
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_FALSE(platform::DeleteFile((folder.Path() / "a" / "b").string())) << "folders are not files";
    EXPECT_FALSE(platform::RemoveEmptyFolder((folder.Path() / "a" / "b").string())) << "not empty";
    // Only the innermost folder "c" is empty at this point, so it is the one that can go.
    EXPECT_TRUE(platform::RemoveEmptyFolder(deep));
}

}  // namespace
