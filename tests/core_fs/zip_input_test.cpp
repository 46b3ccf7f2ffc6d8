/*
 * Tests the layer that lets minizip read an archive from a span of memory or from a window of a
 * larger file. Sources with equal bytes are built both ways and must behave alike. Stream calls
 * the input functions directly, as minizip would, to test seeking and reading at the limits. The
 * last test then runs minizip itself over both sources, from finding the directory to unpacking a
 * member.
 */
#include "engine/core/fs/zip_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless.h"

namespace {

using QZEngine::FS::FileWindowZipSource;
using QZEngine::FS::MemoryZipSource;
using QZEngine::FS::ZipSource;

// Each digit equals its own offset, so the text read shows where the read began.
const std::string kBytes = "0123456789";

// The same bytes as a span in memory and as a window of a file with bytes on both sides.
class ZipInputTest : public ::testing::Test {
protected:
    std::vector<std::unique_ptr<ZipSource>> Sources(const std::string& bytes) {
        std::vector<std::unique_ptr<ZipSource>> sources;
        sources.push_back(std::make_unique<MemoryZipSource>(bytes.data(), bytes.size()));
        const std::string file = folder_.Write("window.bin", "before" + bytes + "after").string();
        // The window starts at 6, the length of "before". A wrong offset or a read past the window
        // would bring in letters from the surrounding text.
        sources.push_back(FileWindowZipSource::Open(file, 6, bytes.size()));
        return sources;
    }

    test::TempFolder folder_;
};

// minizip's view of one stream: seek, tell and read through the input functions.
class Stream {
public:
    explicit Stream(const ZipSource& source) : functions_(QZEngine::FS::ZipInputFunctions(source)) {
        stream_ = functions_.zopen64_file(functions_.opaque, "",
                                          ZLIB_FILEFUNC_MODE_READ | ZLIB_FILEFUNC_MODE_EXISTING);
    }
    ~Stream() {
        if (stream_) functions_.zclose_file(functions_.opaque, stream_);
    }
    bool IsOpen() const { return stream_ != nullptr; }
    bool Seek(int64_t offset, int origin) {
        // The function returns 0 for success. The cast turns a negative offset into a huge
        // unsigned one, -1 into 2^64 - 1, so the code behind it has to take the value as signed
        // again for backward seeks.
        return functions_.zseek64_file(functions_.opaque, stream_, static_cast<ZPOS64_T>(offset), origin) ==
               0;
    }
    uint64_t Tell() { return functions_.ztell64_file(functions_.opaque, stream_); }
    std::string Read(size_t count) {
        std::string bytes(count, '\0');
        // Cuts the string to the number of bytes really delivered, so a read at the end gives an
        // empty string.
        bytes.resize(functions_.zread_file(functions_.opaque, stream_, bytes.data(), count));
        return bytes;
    }

private:
    zlib_filefunc64_def functions_;
    voidpf stream_ = nullptr;
};

TEST_F(ZipInputTest, SeeksInsideTheSourceAndRefusesEverySeekOutsideIt) {
    constexpr int64_t kSize = 10;
    constexpr uint64_t kStart = 4;  // every seek starts here
    struct Case {
        int origin;
        int64_t offset;
        bool moves;
        uint64_t position;  // after the seek; kStart when it fails
    };
    // With a start of 4 and a size of 10, a relative seek may go from -4 to 6: -5 would land on -1
    // and 7 on 11. Position 10 itself is valid and simply has nothing left to read. The INT64
    // limits must be refused without the sum wrapping round, as 10 + INT64_MAX does not fit in 64
    // signed bits.
    const Case cases[] = {
        {ZLIB_FILEFUNC_SEEK_SET, 0, true, 0},
        {ZLIB_FILEFUNC_SEEK_SET, 7, true, 7},
        {ZLIB_FILEFUNC_SEEK_SET, kSize, true, kSize},
        {ZLIB_FILEFUNC_SEEK_SET, kSize + 1, false, kStart},
        {ZLIB_FILEFUNC_SEEK_SET, -1, false, kStart},
        {ZLIB_FILEFUNC_SEEK_CUR, 0, true, kStart},
        {ZLIB_FILEFUNC_SEEK_CUR, 3, true, 7},
        {ZLIB_FILEFUNC_SEEK_CUR, -4, true, 0},
        {ZLIB_FILEFUNC_SEEK_CUR, -5, false, kStart},
        {ZLIB_FILEFUNC_SEEK_CUR, kSize - kStart, true, kSize},
        {ZLIB_FILEFUNC_SEEK_CUR, kSize - kStart + 1, false, kStart},  // past the end
        {ZLIB_FILEFUNC_SEEK_END, 0, true, kSize},
        {ZLIB_FILEFUNC_SEEK_END, -3, true, kSize - 3},
        {ZLIB_FILEFUNC_SEEK_END, -kSize, true, 0},
        {ZLIB_FILEFUNC_SEEK_END, -kSize - 1, false, kStart},
        {ZLIB_FILEFUNC_SEEK_END, 1, false, kStart},  // beyond the end
        {ZLIB_FILEFUNC_SEEK_END, INT64_MIN, false, kStart},
        {ZLIB_FILEFUNC_SEEK_END, INT64_MAX, false, kStart},
        {3, 0, false, kStart},  // no such origin
    };
    ASSERT_EQ(kBytes.size(), static_cast<size_t>(kSize));
    const auto sources = Sources(kBytes);
    for (size_t s = 0; s < sources.size(); ++s) {
        ASSERT_TRUE(sources[s]) << "source " << s;
        for (const Case& c : cases) {
            // A fresh stream for each case keeps one seek from affecting the next. Moving to 4
            // first shows that a refused seek leaves the position alone instead of resetting it to
            // 0.
            Stream stream(*sources[s]);
            ASSERT_TRUE(stream.IsOpen());
            ASSERT_TRUE(stream.Seek(kStart, ZLIB_FILEFUNC_SEEK_SET));
            const std::string label = "source " + std::to_string(s) + ", origin " + std::to_string(c.origin) +
                                      ", offset " + std::to_string(c.offset);
            EXPECT_EQ(stream.Seek(c.offset, c.origin), c.moves) << label;
            EXPECT_EQ(stream.Tell(), c.position) << label;
            // Reads go on from the position and stop at the end of the source.
            EXPECT_EQ(stream.Read(64), kBytes.substr(c.position)) << label;
            // The read asks for 64 bytes, more than the source has, so it ends at 10 from whatever
            // position it began.
            EXPECT_EQ(stream.Tell(), static_cast<uint64_t>(kSize)) << label;
        }
    }
}

TEST_F(ZipInputTest, OpensForReadingOnly) {
    const auto sources = Sources(kBytes);
    const zlib_filefunc64_def functions = QZEngine::FS::ZipInputFunctions(*sources[0]);
    // Neither mode includes the read flag, and a null stream is how the open function reports its
    // refusal.
    for (int mode : {ZLIB_FILEFUNC_MODE_CREATE, ZLIB_FILEFUNC_MODE_EXISTING | ZLIB_FILEFUNC_MODE_WRITE})
        EXPECT_EQ(functions.zopen64_file(functions.opaque, "", mode), nullptr) << mode;
}

TEST_F(ZipInputTest, FileWindowMustLieInsideTheFile) {
    const std::string file = folder_.Write("ten.bin", kBytes).string();
    struct Case {
        uint64_t offset;
        uint64_t length;
        const char* bytes;  // nullptr: refused
    };
    // A length of 0 means the rest of the file, so {3, 0} gives seven bytes. {10, 0} starts
    // exactly at the end and is a valid empty window, while {11, 0} starts beyond it. {3, 8} would
    // end at 11 in a file of 10 bytes.
    const Case cases[] = {
        {0, 0, "0123456789"}, {3, 0, "3456789"}, {3, 4, "3456"},   {0, 10, "0123456789"},
        {10, 0, ""},          {3, 8, nullptr},   {11, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto source = FileWindowZipSource::Open(file, c.offset, c.length);
        ASSERT_EQ(source != nullptr, c.bytes != nullptr) << c.offset << "+" << c.length;
        if (!source) continue;
        std::string bytes(64, '\0');
        bytes.resize(source->ReadAt(0, bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, c.bytes);
        // Size gives the real window length, also where 0 was passed to ask for the rest.
        EXPECT_EQ(source->Size(), bytes.size());
    }
    EXPECT_FALSE(FileWindowZipSource::Open((folder_.Path() / "missing.bin").string(), 0, 0));
}

TEST_F(ZipInputTest, MinizipFindsTheCentralDirectoryFromTheEndBehindALongComment) {
    // The comment is longer than minizip's backward reads, so the search takes several seeks.
    const std::string script = folder_
                                   .Write("make.py",
                                          "import zipfile\n"
                                          "with zipfile.ZipFile('c.zip', 'w') as z:\n"
                                          "    z.writestr('first.txt', 'one')\n"
                                          "    z.writestr('second.txt', 'two' * 500, zipfile.ZIP_DEFLATED)\n"
                                          "    z.comment = b'#' * 5000\n")
                                   .string();
    // This fixture does not change the working directory, so the command does it itself to make
    // c.zip land in the temporary folder.
    ASSERT_EQ(std::system(("cd '" + folder_.Path().string() + "' && python3 " + script).c_str()), 0);
    const std::string zip = test::ReadFile(folder_.Path() / "c.zip");
    ASSERT_GT(zip.size(), 5000u);
    for (const auto& source : Sources(zip)) {
        unzFile archive = QZEngine::FS::OpenZip(*source);
        ASSERT_TRUE(archive);
        std::vector<std::string> names;
        // The loop also ends on an error, not just after the last member. The comparison of names
        // below catches a walk that stopped early.
        for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
            char name[64] = {};
            ASSERT_EQ(unzGetCurrentFileInfo64(archive, nullptr, name, sizeof name, nullptr, 0, nullptr, 0),
                      UNZ_OK);
            names.push_back(name);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"first.txt", "second.txt"}));
        // The last argument asks for a case-sensitive match. Locating makes the member current,
        // which has to happen before it can be opened.
        ASSERT_EQ(unzLocateFile(archive, "second.txt", 1), UNZ_OK);
        ASSERT_EQ(unzOpenCurrentFile(archive), UNZ_OK);
        std::string text(2000, '\0');
        // The text is 1500 bytes, so a buffer of 2000 has room for all of it. A negative result is
        // an error code, and max turns it into an empty string instead of a huge size.
        text.resize(std::max(0, unzReadCurrentFile(archive, text.data(), text.size())));
        // minizip compares the CRC only once the member has been read to its end, so this check
        // relies on the full read above.
        EXPECT_EQ(unzCloseCurrentFile(archive), UNZ_OK) << "the CRC matches";
        std::string expected;
        for (int i = 0; i < 500; ++i) expected += "two";
        EXPECT_EQ(text, expected);
        // The archive reads through the source, so it is closed while that source is still alive.
        unzClose(archive);
    }
}

}  // namespace
