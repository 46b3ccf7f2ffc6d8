// Cursor files made by ImageMagick from real PNG files, and broken ones.
#include "engine/media/image/cursor_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/image/png_image.h"
#include "tests/support/cursor_files.h"
#include "tests/support/headless.h"

namespace {

// The picture as the cursor should show it: 0xAARRGGBB, top row first.
std::vector<uint32_t> Picture(const std::filesystem::path& png, int& width, int& height) {
    // Decodes the PNG with the engine's own reader, then lets Blt repack it at 4 bytes per pixel
    // with red at bit 16, green at 8, blue at 0 and alpha at 24. A file that does not load gives
    // an empty vector and leaves width and height as the caller set them.
    cPNGImage image;
    const std::string bytes = test::ReadFile(png);
    if (image.LoadFromMemory(bytes.data(), static_cast<int>(bytes.size())) != 0) return {};
    width = image.GetWidth();
    height = image.GetHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    image.Blt(0, 0, width, height, pixels.data(), 0, 0, 4, width * 4, 8, 8, 8, 8, 16, 8, 0, 24);
    return pixels;
}

// Reads the 16-bit depth, stored low byte first 14 bytes into the bitmap header. Just the lowest
// byte of the image offset is used, so the image must start before byte 256; with an image at 22
// the depth comes from bytes 36 and 37.
uint16_t StoredDepth(const std::string& cursor) {
    const auto at = static_cast<uint8_t>(cursor[test::kCurImageAt]);  // the sample files are small
    return static_cast<uint16_t>(static_cast<uint8_t>(cursor[at + 14]) | static_cast<uint8_t>(cursor[at + 15])
                                                                             << 8);
}

// Each cursor is read back and compared pixel by pixel with the PNG that came with it. The hot
// spots include 0 and the last column or row (15 of 16, 19 of 20), the extremes still inside the
// image.
TEST(CursorFile, ReadsTheFirstImageWithItsHotSpotInEveryDepth) {
    struct Case {
        const char* name;
        const char* drawing;
        const char* iconOptions;
        uint16_t hotspotX, hotspotY;
        int depth;  // of the stored bitmap; 0 for a PNG stream
    };
    const Case cases[] = {
        {"alpha32",
         "-size 32x32 xc:none -fill red -draw 'rectangle 4,4 20,20' -fill '#00FF0080' -draw 'rectangle 22,0 "
         "31,9'",
         "", 5, 6, 32},
        {"png256", "-size 256x256 xc:none -fill blue -draw 'circle 128,128 128,10'", "", 128, 200, 0},
        {"mask1", "-size 16x16 xc:none -fill blue -draw 'rectangle 0,0 7,15'", "-type PaletteAlpha", 0, 15,
         1},
        {"palette4",
         "-size 16x16 xc:red -fill blue -draw 'rectangle 0,0 7,15' -fill lime -draw 'rectangle 0,0 3,3' "
         "-fill white "
         "-draw 'point 15,15'",
         "-type Palette", 15, 0, 4},
        {"palette8", "-size 20x20 gradient:red-blue -colors 40", "-type Palette", 10, 19, 8},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        const test::MadeCursor made =
            test::MakeCursorFile(folder.Path(), c.name, c.drawing, c.iconOptions, c.hotspotX, c.hotspotY);
        ASSERT_FALSE(made.bytes.empty()) << c.name;
        // A PNG signature begins with byte 0x89, so the letters are looked for one byte in.
        const bool png = made.bytes.compare(test::kCurFirstImage + 1, 3, "PNG") == 0;
        // Checks that the converter stored the depth the case is about; had it chosen another, the
        // pixel checks below could pass without touching the intended reading path.
        EXPECT_EQ(png ? 0 : StoredDepth(made.bytes), c.depth) << c.name;
        int width = 0, height = 0;
        const std::vector<uint32_t> expected = Picture(made.png, width, height);
        ASSERT_FALSE(expected.empty()) << c.name;

        sCursorImage cursor;
        std::string error;
        ASSERT_TRUE(imgReadCursor(made.bytes.data(), made.bytes.size(), cursor, error))
            << c.name << ": " << error;
        EXPECT_EQ(cursor.width, width) << c.name;
        EXPECT_EQ(cursor.height, height) << c.name;
        EXPECT_EQ(cursor.hotspotX, c.hotspotX) << c.name;
        EXPECT_EQ(cursor.hotspotY, c.hotspotY) << c.name;
        ASSERT_EQ(cursor.pixels.size(), expected.size()) << c.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            // A transparent pixel's colour does not show.
            const uint32_t want = expected[i] >> 24 == 0 ? 0 : expected[i];
            const uint32_t got = cursor.pixels[i] >> 24 == 0 ? 0 : cursor.pixels[i];
            ASSERT_EQ(got, want) << c.name << " pixel " << i % width << "," << i / width;
        }
    }
}

// The drawing fills columns 0 to 3 with red and leaves 4 to 7 transparent. With the alpha bytes
// zeroed, that split survives in the file's mask alone, so the reader must take opacity from there
// instead of returning an invisible cursor.
TEST(CursorFile, OldBitmapWithoutAlphaTakesItsMask) {
    test::TempFolder folder;
    test::MadeCursor made = test::MakeCursorFile(
        folder.Path(), "old", "-size 8x8 xc:none -fill red -draw 'rectangle 0,0 3,7'", "", 1, 1);
    ASSERT_EQ(StoredDepth(made.bytes), 32);
    // The pixels follow the 40-byte header directly, as this 32-bit bitmap has no colour table.
    const size_t pixelsAt = static_cast<uint8_t>(made.bytes[test::kCurImageAt]) + 40;
    for (size_t i = 0; i < 64; ++i) made.bytes[pixelsAt + 4 * i + 3] = 0;  // no alpha at all
    sCursorImage cursor;
    std::string error;
    ASSERT_TRUE(imgReadCursor(made.bytes.data(), made.bytes.size(), cursor, error)) << error;
    // Indices are x + 8 * y: 0 and 59 are opposite corners of the red block, 4 lies in the first
    // masked column and 63 is the last pixel.
    EXPECT_EQ(cursor.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(cursor.pixels[3 + 8 * 7], 0xFFFF0000u);
    EXPECT_EQ(cursor.pixels[4], 0u);
    EXPECT_EQ(cursor.pixels[7 + 8 * 7], 0u);
}

TEST(CursorFile, TrueColourBitmapTakesItsMask) {
    // 2 x 2 pixels of 24 bits, rows bottom-up and padded to 4 bytes; the top right one masked.
    std::string bytes(6 + 16 + 40 + 2 * 8 + 2 * 4, '\0');
    test::PutLittle(bytes, test::kCurType, 2, 2);
    test::PutLittle(bytes, test::kCurCount, 1, 2);
    test::PutLittle(bytes, test::kCurHotspotX, 1, 2);
    // The image size counts what follows the 22 directory bytes: 86 - 22 = 64, made of 40 for the
    // header, 16 for the colour rows and 8 for the mask.
    test::PutLittle(bytes, test::kCurImageSize, static_cast<uint32_t>(bytes.size() - 22), 4);
    test::PutLittle(bytes, test::kCurImageAt, 22, 4);
    const size_t header = test::kCurFirstImage;
    test::PutLittle(bytes, header, 40, 4);
    test::PutLittle(bytes, header + 4, 2, 4);
    // The height field covers colour rows and mask rows together, so a cursor 2 pixels high says
    // 4.
    test::PutLittle(bytes, header + 8, 4, 4);
    test::PutLittle(bytes, header + 12, 1, 2);
    test::PutLittle(bytes, header + 14, 24, 2);
    // Lengths are passed because the literals contain zero bytes. Pixels are stored blue, green,
    // red, so FF 00 00 is blue. The mask has one bit per pixel, highest bit first, and is
    // bottom-up too: 0x40 (binary 01000000) in its second row hides x = 1 of the top row.
    const std::string rows = std::string("\x00\xFF\x00\xFF\x00\x00\0\0", 8) +  // green, blue
                             std::string("\x00\x00\xFF\xFF\xFF\xFF\0\0", 8) +  // red, white
                             std::string("\x00\0\0\0\x40\0\0\0", 8);           // the mask
    bytes.replace(header + 40, rows.size(), rows);
    sCursorImage cursor;
    std::string error;
    ASSERT_TRUE(imgReadCursor(bytes.data(), bytes.size(), cursor, error)) << error;
    EXPECT_EQ(cursor.pixels, (std::vector<uint32_t>{0xFFFF0000, 0, 0xFF00FF00, 0xFF0000FF}));
    EXPECT_EQ(cursor.hotspotX, 1);
    EXPECT_EQ(cursor.hotspotY, 0);
}

TEST(CursorFile, BrokenFilesAreRefusedWithTheirReason) {
    test::TempFolder folder;
    const std::string bitmap =
        test::MakeCursorFile(folder.Path(), "bitmap", "-size 16x16 xc:red", "", 1, 2).bytes;
    const std::string png =
        test::MakeCursorFile(folder.Path(), "png", "-size 256x256 xc:red", "", 1, 2).bytes;
    ASSERT_FALSE(bitmap.empty());
    ASSERT_FALSE(png.empty());
    // pngSize is where a PNG keeps its width, after 8 bytes of signature, 4 of chunk length and 4
    // of chunk type; the height follows 4 bytes later.
    const size_t header = test::kCurFirstImage, pngSize = header + 16;
    struct Patch {
        size_t at;
        uint32_t value;
        int width;
    };
    struct Case {
        const char* what;
        const std::string* base;
        std::vector<Patch> patches;
        const char* reason;
    };
    // Many values sit on an edge. 0xFFFFFFF0 as offset and 0xFFFFFFFF as size wrap to a small end
    // position if summed in 32 bits, 0xFFFFFFE0 is -32 as a signed height, and 257 is one past the
    // largest side accepted. 256 x 512 passes the size check, being 256 rows and their mask, but
    // the data holds only a 16 x 16 image. A hot spot of 16 is the first outside a width of 16.
    const Case cases[] = {
        {"an icon", &bitmap, {{test::kCurType, 1, 2}}, "it is not a cursor file"},
        {"zero images", &bitmap, {{test::kCurCount, 0, 2}}, "it holds no images"},
        {"offset past the end",
         &bitmap,
         {{test::kCurImageAt, 0xFFFFFFF0u, 4}},
         "its image lies outside the file"},
        {"size past the end",
         &bitmap,
         {{test::kCurImageSize, 0xFFFFFFFFu, 4}},
         "its image lies outside the file"},
        {"empty image", &bitmap, {{test::kCurImageSize, 0, 4}}, "its image lies outside the file"},
        {"huge bitmap",
         &bitmap,
         {{header + 4, 0x7FFFFFFF, 4}, {header + 8, 0x7FFFFFFE, 4}},
         "its bitmap is empty or too large"},
        {"bitmap of 257", &bitmap, {{header + 4, 257, 4}}, "its bitmap is empty or too large"},
        {"upside-down bitmap", &bitmap, {{header + 8, 0xFFFFFFE0u, 4}}, "its bitmap is empty or too large"},
        {"header past the image", &bitmap, {{header, 0x10000, 4}}, "its bitmap header is damaged"},
        {"compressed", &bitmap, {{header + 16, 1, 4}}, "its bitmap is compressed"},
        {"16 bits", &bitmap, {{header + 14, 16, 2}}, "its bitmap has an unknown depth"},
        {"huge colour table", &bitmap, {{header + 32, 0x40000000, 4}}, "its colour table is too large"},
        {"rows past the image",
         &bitmap,
         {{header + 4, 256, 4}, {header + 8, 512, 4}},
         "its bitmap is cut short"},
        {"hot spot outside", &bitmap, {{test::kCurHotspotX, 16, 2}}, "its hot spot lies outside the image"},
        // The PNG header's numbers are big-endian: these patches write 4096 and 257.
        {"huge PNG", &png, {{pngSize, 0x00100000, 4}}, "its PNG image is too large"},
        {"PNG of 257", &png, {{pngSize + 4, 0x01010000, 4}}, "its PNG image is too large"},
    };
    for (const Case& c : cases) {
        std::string bytes = *c.base;
        for (const Patch& patch : c.patches) test::PutLittle(bytes, patch.at, patch.value, patch.width);
        sCursorImage cursor;
        std::string error;
        EXPECT_FALSE(imgReadCursor(bytes.data(), bytes.size(), cursor, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
        // A refusal must leave no pixels behind, so a caller cannot show a half-read cursor.
        EXPECT_TRUE(cursor.pixels.empty()) << c.what;
    }
    // Every cut of a good file is refused, never read past its end.
    for (const std::string* base : {&bitmap, &png}) {
        // Sizes run from 0 to one byte less than the whole file, and the assertions stop at the
        // first wrong cut.
        for (size_t size = 0; size < base->size(); ++size) {
            const std::unique_ptr<char[]> cut(new char[size + 1]);  // exactly the bytes given
            base->copy(cut.get(), size);
            sCursorImage cursor;
            std::string error;
            ASSERT_FALSE(imgReadCursor(cut.get(), size, cursor, error)) << "cut at " << size;
            ASSERT_FALSE(error.empty());
        }
    }
}

}  // namespace
