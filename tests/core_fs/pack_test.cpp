/*
 * Builds zip packs with real tools, mounts them and checks what the file manager then finds, loads
 * and opens. A mount reads the pack's member list into a virtual tree rooted at "~", and a read
 * asks that tree before the disk, while a write goes to the disk alone. Problems met while
 * mounting are reported on stderr, so tests that expect a message start capturing just before the
 * mount. Packs stay in a shared object between calls, and the fixture unmounts those it mounted
 * and rebuilds the tree after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/memory/mem.h"
#include "tests/core_fs/pack_fixture.h"

namespace {

using QZEngine::FS::CFSObject;

// The whole file through the file manager; "<none>" when it does not load.
std::string Load(const char* path) {
    void* data = nullptr;
    const size_t size = fileLoad(path, &data);
    if (!size) return data ? "<buffer handed out>" : "<none>";
    std::string bytes(static_cast<char*>(data), size);
    // The caller owns the loaded buffer and gives it back through memFree, after the bytes have
    // been copied.
    memFree(data);
    return bytes;
}

bool OpensFromPack(const char* path) {
    cFileBase* file = cFileManagerImpl::GetInstance()->Open(path, kFileRead);
    // The concrete type tells where the bytes come from: cFileArchive for a pack member,
    // cFileUsual for a disk file. A failed open also gives false, because dynamic_cast of null is
    // null. The answer is taken before Close, while the object is still there to ask.
    const bool fromPack = dynamic_cast<cFileArchive*>(file) != nullptr;
    cFileManagerImpl::GetInstance()->Close(file);
    return fromPack;
}

class PackTest : public test::GameFolderTest {};

TEST_F(PackTest, ZipToolPackAnswersMixedCaseNamesAndBeatsTheDisk) {
    folder_.Write("Res/Json/Settings.json", "{\"pack\": 1}");
    folder_.Write("Res/a.txt", "from the pack");
    // The -0 option stores members without compression, the only form a pack may have. Deleting
    // Res afterwards means that its contents can come from the pack alone, and the disk copy of
    // a.txt gets different text so that the two sources can be told apart.
    ASSERT_TRUE(Run("zip -0 -r -q pack.zip Res"));
    std::filesystem::remove_all(folder_.Path() / "Res");
    folder_.Write("res/a.txt", "from the disk");
    Mount("pack.zip");

    auto* fs = CFSObject::GetInstance();
    // Lookup ignores case, takes either slash and treats a doubled separator as one, so all three
    // spellings reach the same entry.
    for (const char* path :
         {"~\\res\\json\\settings.json", "~/RES/json/SETTINGS.JSON", "~\\res\\\\json\\settings.json"})
        ASSERT_TRUE(fs->FindEntry(path) && !fs->FindEntry(path)->IsDirectory()) << path;
    EXPECT_TRUE(fs->FindEntry("~")->IsDirectory());
    EXPECT_TRUE(fs->FindEntry("~\\res")->IsDirectory());
    EXPECT_FALSE(fs->FindEntry("res\\a.txt")) << "virtual paths begin with ~";

    EXPECT_EQ(Load("Res/Json/SETTINGS.json"), "{\"pack\": 1}");
    EXPECT_TRUE(fileExists("Res/A.TXT"));
    // A folder inside a pack has an entry too, but it must not pass for a file: it does not exist
    // as one and its size is 0.
    EXPECT_FALSE(cFileManagerImpl::GetInstance()->IsFileExistAbsolute(".\\res"));
    EXPECT_EQ(cFileManagerImpl::GetInstance()->GetFileSize(".\\res"), 0u);
    EXPECT_EQ(Load("res/a.txt"), "from the pack");
    EXPECT_TRUE(OpensFromPack("res/a.txt"));

    // Writing never goes to the pack.
    cFileBase* written = cFileManagerImpl::GetInstance()->Open("res/a.txt", kFileWrite);
    ASSERT_TRUE(dynamic_cast<cFileUsual*>(written));
    written->Write("new disk", 8);
    // The disk file is compared only after Close, whose result also counts, since a save can still
    // fail at that point.
    EXPECT_TRUE(cFileManagerImpl::GetInstance()->Close(written));
    EXPECT_EQ(test::ReadFile(folder_.Path() / "res/a.txt"), "new disk");
    EXPECT_EQ(Load("res/a.txt"), "from the pack");
}

TEST_F(PackTest, PythonPackWithDuplicatesEmptyMembersAndFolders) {
    // Member order matters here. File "a" is read before "a/b.txt", which needs a folder of that
    // name, so "a" ends up as a folder. For "c" the order is reversed: the file arrives last,
    // replaces the folder and takes d.txt out of the tree with it.
    ASSERT_TRUE(
        PythonZip("py.zip",
                  "('dir/', '', False), ('dup.txt', 'first', False), ('empty.txt', '', False),"
                  "('a', 'file a', False), ('a/b.txt', 'below a', False),"
                  "('c/d.txt', 'below c', False), ('c', 'file c', False), ('dup.txt', 'second', False)"));
    folder_.Write("empty.txt", "disk copy");
    Mount("py.zip");
    auto* fs = CFSObject::GetInstance();
    EXPECT_EQ(Load("dup.txt"), "second") << "the member read last wins";
    EXPECT_FALSE(fs->FindEntry("~\\empty.txt")) << "zero-length members are left out";
    // With no entry in the pack, the lookup falls through to the disk copy instead of loading
    // nothing.
    EXPECT_EQ(Load("empty.txt"), "disk copy");
    ASSERT_TRUE(fs->FindEntry("~\\a"));
    EXPECT_TRUE(fs->FindEntry("~\\a")->IsDirectory());
    EXPECT_EQ(Load("a/b.txt"), "below a");
    ASSERT_TRUE(fs->FindEntry("~\\c"));
    EXPECT_FALSE(fs->FindEntry("~\\c")->IsDirectory());
    EXPECT_EQ(Load("c"), "file c");
    EXPECT_FALSE(fs->FindEntry("~\\c\\d.txt"));
    EXPECT_FALSE(fs->FindEntry("~\\dir")) << "a folder record has no bytes and is left out";
}

TEST_F(PackTest, CompressedMemberEndsTheMemberListWithOneMessage) {
    // Only middle.txt is deflated. Reading the list stops there, so before.txt stays usable, while
    // after.txt is lost although it is stored correctly.
    ASSERT_TRUE(PythonZip(
        "mixed.zip",
        "('before.txt', 'stored', False), ('middle.txt', 'x' * 1000, True), ('after.txt', 'late', False)"));
    testing::internal::CaptureStderr();
    Mount("mixed.zip");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Load("before.txt"), "stored");
    EXPECT_EQ(Load("middle.txt"), "<none>");
    EXPECT_EQ(Load("after.txt"), "<none>");
    const std::string message =
        "CFSContainerZip error\": CFSContainerZip ./mixed.zip must be an archive with NO COMPRESSION";
    EXPECT_NE(log.find(message), std::string::npos) << log;
    // The first and last occurrence being at the same place means that the text appears exactly
    // once.
    EXPECT_EQ(log.find(message), log.rfind(message)) << "shown once";
}

TEST_F(PackTest, UnreadablePackIsReportedAndTheDiskServes) {
    folder_.Write("bad.zip", "this is not a zip file");
    folder_.Write("b.txt", "disk");
    testing::internal::CaptureStderr();
    // Mounting a broken pack is not fatal: it adds no entries and later reads go on to the disk.
    Mount("bad.zip");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Failed to initialize CFSContainerZip pack: ./bad.zip"), std::string::npos) << log;
    EXPECT_EQ(Load("b.txt"), "disk");
}

TEST_F(PackTest, DuplicateIdIsLoggedAndTheFirstPackKept) {
    ASSERT_TRUE(PythonZip("one.zip", "('x.txt', 'one', False)"));
    ASSERT_TRUE(PythonZip("two.zip", "('x.txt', 'two', False)"));
    Mount("one.zip");
    testing::internal::CaptureStderr();
    // The id differs from the mounted one only in case and still counts as a duplicate, even
    // though it names another pack file. Calling MountAndInit directly keeps this refused id out
    // of the fixture's list of packs to unmount.
    CFSObject::GetInstance()->MountAndInit("ONE.zip", "two.zip", 0, 0, "~");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Duplicate container: new=two.zip existing=one.zip. Second one was ignored"),
              std::string::npos)
        << log;
    EXPECT_EQ(Load("x.txt"), "one");
}

TEST_F(PackTest, LocalisedFolderComesFirstOnDiskAndInPacks) {
    folder_.Write("res/t.txt", "common");
    folder_.Write("data/_localization/en/res/t.txt", "english");
    // The request names the common file, and the lookup tries the same relative path under
    // data/_localization/en first.
    EXPECT_EQ(cFileManagerImpl::GetInstance()->FindFile("Res/T.txt"),
              ".\\data\\_localization\\en\\res\\t.txt");
    EXPECT_EQ(Load("res/t.txt"), "english");

    ASSERT_TRUE(PythonZip("lang.zip",
                          "('res/p.txt', 'pack common', False),"
                          "('Data/_Localization/EN/res/p.txt', 'pack english', False)"));
    // The localised folder is written in mixed case inside the pack, so its prefix must match
    // without regard to case as well.
    Mount("lang.zip");
    EXPECT_EQ(Load("res/p.txt"), "pack english");
}

TEST_F(PackTest, PackInsideAWindowOfALargerFile) {
    ASSERT_TRUE(PythonZip("inner.zip", "('w.txt', 'windowed', False)"));
    const std::string zip = test::ReadFile(folder_.Path() / "inner.zip");
    const std::string prefix(1000, '#');
    folder_.Write("bundle.bin", prefix + zip + "trailing bytes");
    // The window starts at byte 1000 and is as long as the zip, which leaves the 14 trailing bytes
    // out. Offsets stored in the zip count from its own start, so every read has to be shifted by
    // the window offset.
    Mount("bundle.bin", prefix.size(), zip.size());
    EXPECT_EQ(Load("w.txt"), "windowed");
}

TEST_F(PackTest, PackWithALongCommentInsideAWindowIsFoundFromTheWindowEnd) {
    // minizip looks for the central directory backwards from the end of the window, here past a
    // comment longer than one of its reads.
    ASSERT_TRUE(PythonZip("inner.zip", "('w.txt', 'windowed', False), ('v.txt', 'second', False)"));
    // Opening in append mode and closing writes the directory again with the new comment and
    // leaves the two members as they were.
    ASSERT_TRUE(
        Run("python3 -c \"import zipfile; z = zipfile.ZipFile('inner.zip', 'a'); "
            "z.comment = b'#' * 5000; z.close()\""));
    const std::string zip = test::ReadFile(folder_.Path() / "inner.zip");
    ASSERT_GT(zip.size(), 5000u);
    const std::string prefix(1000, '#');
    // The 3000 bytes after the window look like the comment, so a search that began at the end of
    // the file instead of the window would start 3000 bytes too late.
    folder_.Write("bundle.bin", prefix + zip + std::string(3000, '#'));
    Mount("bundle.bin", prefix.size(), zip.size());
    EXPECT_EQ(Load("w.txt"), "windowed");
    EXPECT_EQ(Load("v.txt"), "second");
}

TEST_F(PackTest, WindowRunningPastTheEndOfTheFileIsReported) {
    ASSERT_TRUE(PythonZip("inner.zip", "('w.txt', 'windowed', False)"));
    const std::string zip = test::ReadFile(folder_.Path() / "inner.zip");
    folder_.Write("cut.bin", std::string(100, '#') + zip);
    testing::internal::CaptureStderr();
    // The file holds 100 + zip.size() bytes, so this window ends one byte past it. The whole pack
    // is refused, although all of its real bytes are present.
    Mount("cut.bin", 100, zip.size() + 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Failed to initialize CFSContainerZip pack: ./cut.bin"), std::string::npos) << log;
    EXPECT_EQ(Load("w.txt"), "<none>");
}

TEST_F(PackTest, TwoThreadsReadDifferentMembersOfOnePack) {
    // Each byte follows from its position, so a reader can check it without a second copy. A read
    // from the wrong place shows up: 4096 % 251 is 80, so data shifted by 4096 bytes does not
    // match.
    ASSERT_TRUE(PythonZip("big.zip",
                          "('one.bin', bytes(i % 251 for i in range(1 << 20)), False),"
                          "('two.bin', bytes((i * 7 + 3) % 253 for i in range(1 << 20)), False)"));
    Mount("big.zip");
    auto reader = [](const char* name, int multiplier, int add, int modulo, bool* ok) {
        cFileBase* file = cFileManagerImpl::GetInstance()->Open(name, kFileRead);
        *ok = dynamic_cast<cFileArchive*>(file) && file->GetSize() == (1u << 20);
        // A chunk of 997 bytes does not divide the 1 << 20 bytes evenly. If every read fills the
        // chunk, 1051 of them cover 1047847 bytes and the last one returns 729.
        unsigned char chunk[997];
        size_t position = 0;
        while (*ok && !file->IsEOF()) {
            const size_t got = file->Read(chunk, sizeof chunk);
            for (size_t i = 0; i < got && *ok; ++i, ++position)
                *ok = chunk[i] == (position * multiplier + add) % modulo;
            // A read that returns nothing before the end would otherwise loop for ever. The
            // position check after the loop turns it into a failure.
            if (got == 0) break;
        }
        *ok = *ok && position == (1u << 20);
        cFileManagerImpl::GetInstance()->Close(file);
    };
    // Each thread writes only its own flag, and the flags are read after both joins, so they need
    // no lock.
    bool first = false, second = false;
    std::thread a(reader, "one.bin", 1, 0, 251, &first);
    std::thread b(reader, "two.bin", 7, 3, 253, &second);
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(PackTest, MemberSizesThatDoNotFitThePackLeaveTheMemberOut) {
    // Python writes each pack; the sizes of its first member are then patched in both headers.
    struct Case {
        const char* pack;
        const char* sizes;  // compressed, uncompressed
    };
    // The first pair claims about 4 GB for a member in a tiny pack. The second claims 4 stored
    // bytes for 10 bytes of content, which cannot be true without compression.
    for (const Case& bad : {Case{"huge.zip", "0xF0000000, 0xF0000000"}, Case{"uneven.zip", "4, 10"}}) {
        ASSERT_TRUE(PythonZip(bad.pack, "('bad.txt', '0123456789', False), ('good.txt', 'fine', False)"));
        // In the zip format the two 32-bit sizes sit 18 bytes into a local header and 20 bytes
        // into a central directory record. Searching for each signature from the front finds the
        // record of bad.txt, which was written first.
        ASSERT_TRUE(Run(std::string("python3 -c \"import struct; p='") + bad.pack +
                        "'; b=bytearray(open(p,'rb').read()); "
                        "struct.pack_into('<II', b, b.find(b'PK\\x03\\x04') + 18, " +
                        bad.sizes +
                        "); "
                        "struct.pack_into('<II', b, b.find(b'PK\\x01\\x02') + 20, " +
                        bad.sizes +
                        "); "
                        "open(p,'wb').write(b)\""));
        testing::internal::CaptureStderr();
        Mount(bad.pack);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string("CFSContainerZip ./") + bad.pack +
                           ": member bad.txt does not fit in the pack and was left out"),
                  std::string::npos)
            << log;
        EXPECT_FALSE(CFSObject::GetInstance()->FindEntry("~\\bad.txt")) << bad.pack;
        // Unlike a compressed member, one with bad sizes does not end the list, so the next member
        // is still added.
        EXPECT_EQ(Load("good.txt"), "fine") << bad.pack;
    }
}

TEST_F(PackTest, MemberReadsStopAtTheEnd) {
    ASSERT_TRUE(PythonZip("r.zip", "('r.txt', '0123456789', False)"));
    Mount("r.zip");
    cFileBase* file = cFileManagerImpl::GetInstance()->Open("r.txt", kFileRead);
    ASSERT_TRUE(file);
    char buffer[32];
    ASSERT_TRUE(file->Seek(6));
    // From position 6 of 10 only 4 bytes are left, and the count returned says so.
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_TRUE(file->IsEOF());
    // Skip moves relative to the position: 10 - 10 gives 0, which is allowed, and one step further
    // back is refused.
    EXPECT_TRUE(file->Skip(-10));
    EXPECT_EQ(file->Tell(), 0u);
    EXPECT_FALSE(file->Skip(-1));
    EXPECT_EQ(file->Write("x", 1), 0u);
    cFileManagerImpl::GetInstance()->Close(file);
}

TEST_F(PackTest, OpenMemberOutlivesUnmountRebuildAndACutPack) {
    ASSERT_TRUE(
        PythonZip("gone.zip", "('keep.txt', 'still readable', False), ('tail.txt', 'z' * 5000, False)"));
    Mount("gone.zip");
    cFileBase* open = cFileManagerImpl::GetInstance()->Open("keep.txt", kFileRead);
    ASSERT_TRUE(dynamic_cast<cFileArchive*>(open));
    CFSObject::GetInstance()->Unmount("gone.zip");
    // After the unmount and rebuild the name is gone from lookups, but the member opened earlier
    // must still deliver its bytes.
    CFSObject::GetInstance()->RebuildAll();
    EXPECT_FALSE(fileExists("keep.txt"));
    char buffer[64];
    const size_t got = open->Read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, got), "still readable");
    cFileManagerImpl::GetInstance()->Close(open);

    // A pack cut after mounting: the load fails instead of waiting for bytes that never come.
    Mount("gone.zip");
    // The entry made at mount time still promises 5000 bytes for tail.txt, and the cut at 3000
    // falls among them. The load has to notice the short read and hand out no partial buffer.
    std::filesystem::resize_file(folder_.Path() / "gone.zip", 3000);
    EXPECT_EQ(Load("tail.txt"), "<none>");
}

}  // namespace
