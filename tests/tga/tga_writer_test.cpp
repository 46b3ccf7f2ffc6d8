/*
 * Checks the TGA writer by the bytes that end up on disk. The file tests work in a temporary
 * folder of their own: they open a stream there, encode a row or fill the header and write an
 * image, close the stream, and then read the file back. Small images are compared with byte lists
 * worked out by hand, while the colour-mapped one is decoded by ImageMagick, so that reader and
 * writer do not share code. The failure test opens its stream for reading only.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "libs/private/tga/tga.h"
#include "tests/support/headless.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Converting to uint8_t makes a byte such as 0xA1 compare as 161 even where char is signed.
Bytes FileBytes(const std::filesystem::path& path) {
    const std::string text = test::ReadFile(path);
    return Bytes(text.begin(), text.end());
}

// One row encoded into a fresh file, read back.
Bytes EncodeRow(const Bytes& row, int width, int bytesPerPixel) {
    test::TempFolder folder;
    const auto path = folder.Path() / "row.bin";
    LibtgaFile* file = LibtgaOpenFile(path.c_str(), "wb");
    // The fatal ASSERT macros need a function that returns void, so a helper with a result uses
    // EXPECT.
    EXPECT_NE(file, nullptr);
    EXPECT_TRUE(LibtgaEncodeRow(file, row.data(), width, bytesPerPixel));
    // Closing comes before reading back, so that buffered bytes are in the file.
    EXPECT_EQ(LibtgaCloseFile(file), LIBTGA_OK);
    return FileBytes(path);
}

TEST(LibtgaErrorText, UsesTheLowEightBits) {
    // 0x103 has 3 in its low byte and so gets the text of 3, while 8 and 9 have no text of their
    // own and fall back to that of 1.
    const std::pair<int, const char*> cases[] = {
        {0, "Success"},
        {1, "Error"},
        {2, "Out of memory"},
        {3, "Failed to open file"},
        {4, "Seek failed"},
        {5, "Read failed"},
        {6, "Write failed"},
        {7, "Unknown sub-format"},
        {8, "Error"},
        {9, "Error"},
        {0x103, "Failed to open file"},
    };
    for (const auto& [code, text] : cases) EXPECT_STREQ(LibtgaErrorText(code), text) << code;
}

TEST(LibtgaOpenFile, MissingFolderPrintsTheOpenFailure) {
    test::TempFolder folder;
    const auto path = folder.Path() / "no such folder" / "out.tga";
    testing::internal::CaptureStderr();
    EXPECT_EQ(LibtgaOpenFile(path.c_str(), "wb"), nullptr);
    const std::string printed = testing::internal::GetCapturedStderr();
    // The two searches leave out whatever is printed between the prefix and the message.
    EXPECT_NE(printed.find("Libtga:libs/private/tga/tga:"), std::string::npos) << printed;
    EXPECT_NE(printed.find(": Failed to open file\n"), std::string::npos) << printed;
}

TEST(LibtgaEncodeRow, PacketsFollowRunsAndRawStretches) {
    const uint8_t a = 0xA1, b = 0xB2;
    // A run packet starts with 127 plus its pixel count and holds at most 128 pixels: 130 equal
    // pixels become 128 (255) and 2 (129).
    EXPECT_EQ(EncodeRow(Bytes(130, a), 130, 1), (Bytes{255, a, 129, a}));
    EXPECT_EQ(EncodeRow({a}, 1, 1), (Bytes{0, a}));
    // A raw packet starts with its count less one. A value that returns without being adjacent
    // makes no run, so four pixels stay in one packet under a 3.
    EXPECT_EQ(EncodeRow({a, b, a, b}, 4, 1), (Bytes{3, a, b, a, b}));
    EXPECT_EQ(EncodeRow({a, a, b}, 3, 1), (Bytes{129, a, 0, b}));
    // A raw stretch ends before the pixel that starts a run.
    EXPECT_EQ(EncodeRow({a, b, b}, 3, 1), (Bytes{0, a, 129, b}));
    // Pixels are compared byte for byte over their whole width.
    EXPECT_EQ(EncodeRow({1, 2, 3, 1, 2, 3, 1, 2, 4}, 3, 3), (Bytes{129, 1, 2, 3, 0, 1, 2, 4}));
    // 200 different pixels: a full raw packet of 128 and one of 72.
    Bytes ramp(200);
    for (int i = 0; i < 200; ++i) ramp[i] = static_cast<uint8_t>(i);
    const Bytes encoded = EncodeRow(ramp, 200, 1);
    // Each packet adds one byte to its pixels: 1 + 128 + 1 + 72 = 202, which puts the second
    // packet's first byte at index 129.
    ASSERT_EQ(encoded.size(), 202u);
    EXPECT_EQ(encoded[0], 127);
    EXPECT_EQ(encoded[129], 71);
}

TEST(LibtgaWriteImage, ThirtyTwoBitPixelsAreStoredBlueGreenRedAlphaTopRowFirst) {
    test::TempFolder folder;
    const auto path = folder.Path() / "image.tga";
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};  // 2 x 2, RGBA
    LibtgaFile* file = LibtgaOpenFile(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    file->header.imageType = 2;
    file->header.width = 2;
    file->header.height = 2;
    file->header.pixelDepth = 32;
    file->header.alphaBits = 8;
    file->header.topToBottom = 1;
    LibtgaData data;
    data.pixels = pixels.data();
    // LIBTGA_RGB says that the source is red first, which is why the writer has to swap.
    data.flags = LIBTGA_IMAGE_DATA | LIBTGA_RGB;
    EXPECT_EQ(LibtgaWriteImage(file, &data), LIBTGA_OK);
    EXPECT_EQ(LibtgaCloseFile(file), LIBTGA_OK);

    const Bytes written = FileBytes(path);
    // Width and height are stored low byte first from offset 12. The last byte, 0x28, joins the
    // top-to-bottom bit 0x20 with the 8 alpha bits.
    const Bytes header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
    ASSERT_EQ(written.size(), 18u + 16u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 18), header);
    EXPECT_EQ(Bytes(written.begin() + 18, written.end()),
              (Bytes{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}));
    EXPECT_EQ(pixels[0], 1) << "the caller's pixels stay red first";
}

// An image with an ID, a colour map and run-length rows, read back by ImageMagick.
TEST(LibtgaWriteImage, IdColourMapAndRunLengthRowsAreReadByImageMagick) {
    test::TempFolder folder;
    const auto path = folder.Path() / "mapped.tga";
    const Bytes id = {'w', 'f'};
    const Bytes map = {255, 0, 0, 0, 255, 0, 0, 0, 255};  // red, green, blue (red first; swapped on write)
    const Bytes indices = {0, 0, 0, 1, 2, 2, 1, 0};       // 4 x 2
    LibtgaFile* file = LibtgaOpenFile(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The header sizes must agree with the buffers: 2 ID bytes, and 3 entries of 24 bits for the 9
    // bytes of the map.
    file->header.idLength = 2;
    file->header.colorMapLength = 3;
    file->header.colorMapEntrySize = 24;
    file->header.width = 4;
    file->header.height = 2;
    file->header.pixelDepth = 8;
    file->header.topToBottom = 1;
    LibtgaData data{id.data(), map.data(), indices.data(),
                    LIBTGA_IMAGE_ID | LIBTGA_IMAGE_DATA | LIBTGA_COLOR_MAP | LIBTGA_RLE_ENCODE | LIBTGA_RGB};
    EXPECT_EQ(LibtgaWriteImage(file, &data), LIBTGA_OK);
    EXPECT_EQ(LibtgaCloseFile(file), LIBTGA_OK);

    const Bytes written = FileBytes(path);
    ASSERT_GE(written.size(), 18u);
    // The test sets neither the image type nor the colour map byte, so the 1 and the 9 have to
    // come from the writer itself.
    EXPECT_EQ(written[0], 2);
    EXPECT_EQ(written[1], 1);
    EXPECT_EQ(written[2], 9) << "colour-mapped, run-length encoded";
    EXPECT_EQ(written[7], 24);
    const std::string command = "/usr/bin/convert '" + path.string() + "' rgb:-";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // The image needs 4 x 2 x 3 = 24 bytes; the larger buffer lets surplus output show up as a
    // mismatch.
    Bytes decoded(64);
    decoded.resize(fread(decoded.data(), 1, decoded.size(), pipe));
    ASSERT_EQ(pclose(pipe), 0);
    Bytes expected;
    for (uint8_t index : indices)
        expected.insert(expected.end(), map.begin() + 3 * index, map.begin() + 3 * index + 3);
    EXPECT_EQ(decoded, expected);
}

// The callback receives just the file and the code, so it reports through this variable. Starting
// at -1 tells a callback that never ran from one that did.
int callbackCode = -1;
void RememberCode(LibtgaFile*, int code) {
    callbackCode = code;
}

// A stream that refuses writes: every step fails, and the later header step must not turn the
// answer into a success.
TEST(LibtgaWriteImage, FailedWritesAreReportedNotHidden) {
    test::TempFolder folder;
    const auto path = folder.Write("read-only.tga", std::string(64, 'x'));
    // A stream opened with "rb" rejects writes whatever the file's permissions are, so the test
    // also works for a privileged user.
    LibtgaFile* file = LibtgaOpenFile(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    file->errorCallback = RememberCode;
    file->header.imageType = 2;
    file->header.width = 1;
    file->header.height = 1;
    file->header.pixelDepth = 24;
    const Bytes pixel = {1, 2, 3};
    LibtgaData data{nullptr, nullptr, pixel.data(), LIBTGA_IMAGE_DATA};
    testing::internal::CaptureStderr();
    EXPECT_EQ(LibtgaWriteImage(file, &data), LIBTGA_WRITE_FAILED);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file->lastError, LIBTGA_WRITE_FAILED);
    EXPECT_EQ(callbackCode, LIBTGA_WRITE_FAILED);
    EXPECT_NE(printed.find("Libtga:libs/private/tga/tgawrite:"), std::string::npos) << printed;
    EXPECT_NE(printed.find(": Write failed\n"), std::string::npos) << printed;
    LibtgaCloseFile(file);
    EXPECT_EQ(test::ReadFile(path), std::string(64, 'x'));
}

TEST(LibtgaSwapRedBlue, SwapsEveryStep) {
    Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    // With a step of 4, bytes 0 and 2 of each pixel change places and the alpha byte stays.
    LibtgaSwapRedBlue(bytes.data(), bytes.size(), 4);
    EXPECT_EQ(bytes, (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
}

}  // namespace
