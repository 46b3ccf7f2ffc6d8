// The decoders on files made to show one property each, and on broken files: each gives
// result 1 or a correct image (run under the sanitizers in CI).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>

#include "engine/media/image/jpg_image.h"
#include "engine/media/image/png_chunks.h"
#include "engine/media/image/png_image.h"
#include "engine/media/image/png_pixels.h"
#include "engine/media/image/tga_image.h"
#include "tests/image/image_support.h"
#include "tests/support/headless.h"

namespace {

using imgtest::Bytes;

// Lays out the 18 header bytes in file order, two-byte fields low byte first: a width of 8192
// (0x2000) becomes 00 20. The four zeros after the map entry size are the image origin. Values
// wider than their field lose their upper bits without notice.
Bytes TgaHeader(int idLength, int mapType, int type, int mapFirst, int mapLength, int mapEntry, int width,
                int height, int depth, int descriptor) {
    return {static_cast<uint8_t>(idLength),
            static_cast<uint8_t>(mapType),
            static_cast<uint8_t>(type),
            static_cast<uint8_t>(mapFirst),
            static_cast<uint8_t>(mapFirst >> 8),
            static_cast<uint8_t>(mapLength),
            static_cast<uint8_t>(mapLength >> 8),
            static_cast<uint8_t>(mapEntry),
            0,
            0,
            0,
            0,
            static_cast<uint8_t>(width),
            static_cast<uint8_t>(width >> 8),
            static_cast<uint8_t>(height),
            static_cast<uint8_t>(height >> 8),
            static_cast<uint8_t>(depth),
            static_cast<uint8_t>(descriptor)};
}

// From now on the data segment of this process may grow by at most that many bytes, so that an
// allocation of a size taken from a file fails visibly instead of succeeding untouched.
void LimitDataGrowth(rlim_t bytes) {
    std::ifstream status("/proc/self/status");
    rlim_t dataKilobytes = 0;
    for (std::string key; status >> key;) {
        if (key == "VmData:") {
            status >> dataKilobytes;
            break;
        }
    }
    // Soft and hard limit are both lowered, and a process without privileges cannot raise the hard
    // one again. Call this in the child process of an EXPECT_EXIT, where the limit ends with the
    // child.
    const rlimit limit{dataKilobytes * 1024 + bytes, dataKilobytes * 1024 + bytes};
    setrlimit(RLIMIT_DATA, &limit);
}

// The first vector is taken by value, so the caller's stays as it was and calls can be nested to
// put header, ID, map and pixels in file order.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CreateByExtension, ChoosesByTheFirstKnownExtension) {
    // nullptr stands for no decoder. Matching ignores case, and .jpeg is not recognised. The mixed
    // paths show that position does not decide: .tga wins over .png both at the end of a name and
    // inside a directory name.
    const std::pair<const char*, const char*> cases[] = {
        {"res/a.JPG", "jpg"},   {"res/a.jpeg", nullptr}, {"res/a.png.tga", "tga"}, {"res/A.Png", "png"},
        {"res/a.xpm", nullptr}, {"res/a.bmp", nullptr},  {"a.tga/b.png", "tga"},
    };
    for (const auto& [path, kind] : cases) {
        std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(path));
        if (kind == nullptr) {
            EXPECT_EQ(image, nullptr) << path;
        } else if (std::string(kind) == "tga") {
            EXPECT_NE(dynamic_cast<cTGAImage*>(image.get()), nullptr) << path;
        } else if (std::string(kind) == "jpg") {
            EXPECT_NE(dynamic_cast<cJPGImage*>(image.get()), nullptr) << path;
        } else {
            EXPECT_NE(dynamic_cast<cPNGImage*>(image.get()), nullptr) << path;
        }
    }
}

// The bytes count up, so the result shows each reordering: 1 2 3 is the bottom pixel in blue,
// green, red order and comes out last, as 3 2 1. One image object serves three loads, so each load
// must also replace the pixels of the one before.
TEST(TgaDecoder, RowsComeTopFirstAndRedFirst) {
    // 1 x 2 true colour, bottom row first in the file (no descriptor bit 5).
    const Bytes bottomUp = Join(TgaHeader(0, 0, 2, 0, 0, 0, 1, 2, 24, 0), {1, 2, 3, 4, 5, 6});
    cTGAImage image;
    ASSERT_EQ(image.LoadFromMemory(bottomUp.data(), static_cast<int>(bottomUp.size())), 0);
    EXPECT_EQ(Bytes(image.GetPixels(), image.GetPixels() + 6), (Bytes{6, 5, 4, 3, 2, 1}));
    // With bit 5 the file order is kept; an image ID is skipped.
    const Bytes topDown =
        Join(Join(TgaHeader(2, 0, 2, 0, 0, 0, 1, 2, 24, 0x20), {'i', 'd'}), {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(image.LoadFromMemory(topDown.data(), static_cast<int>(topDown.size())), 0);
    EXPECT_EQ(Bytes(image.GetPixels(), image.GetPixels() + 6), (Bytes{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(image.GetFlags() & kImageIndexed, 0u);
    // A true-colour file with a colour map is marked indexed.
    const Bytes withMap = Join(Join(TgaHeader(0, 1, 2, 0, 1, 24, 1, 1, 24, 0), {9, 9, 9}), {1, 2, 3});
    ASSERT_EQ(image.LoadFromMemory(withMap.data(), static_cast<int>(withMap.size())), 0);
    EXPECT_EQ(image.GetFlags() & kImageIndexed, unsigned{kImageIndexed});
    EXPECT_EQ(Bytes(image.GetPixels(), image.GetPixels() + 3), (Bytes{3, 2, 1}));
}

TEST(TgaDecoder, ColourMappedPixelsCopyThroughThePalette) {
    // Two entries (blue, green, red in the file); index 5 lies past them and reads opaque black.
    const Bytes file =
        Join(Join(TgaHeader(0, 1, 1, 0, 2, 24, 3, 1, 8, 0x20), {10, 20, 30, 40, 50, 60}), {1, 0, 5});
    cTGAImage image;
    ASSERT_EQ(image.LoadFromMemory(file.data(), static_cast<int>(file.size())), 0);
    int copied = -1;
    // Index 1 picks the entry 40 50 60, which becomes red 60, green 50, blue 40. Index 5 has no
    // entry in a map of two, and must not read what lies behind it.
    EXPECT_EQ(imgtest::AsRgba(image, &copied), (Bytes{60, 50, 40, 255, 30, 20, 10, 255, 0, 0, 0, 255}));
    EXPECT_EQ(copied, 0);
}

TEST(TgaDecoder, RefusesWhatItCannotRead) {
    const Bytes pixel = {1, 2, 3};
    // The three bytes of pixel make exactly one 24-bit pixel, so a 1 x 1 file with one bad field
    // fails for that field and not for lack of data. The cut files depend on the sums: 2 x 1 needs
    // 6 bytes, a map of 200 entries needs 600, and 65535 x 1 needs 196605. The run-length file
    // holds a valid packet and is refused for its type.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"short header", Bytes(17, 0)},
        {"no pixels", TgaHeader(0, 0, 2, 0, 0, 0, 1, 1, 24, 0)},
        {"cut pixels", Join(TgaHeader(0, 0, 2, 0, 0, 0, 2, 1, 24, 0), pixel)},
        {"zero width", Join(TgaHeader(0, 0, 2, 0, 0, 0, 0, 1, 24, 0), pixel)},
        {"zero height", Join(TgaHeader(0, 0, 2, 0, 0, 0, 1, 0, 24, 0), pixel)},
        {"run-length", Join(TgaHeader(0, 0, 10, 0, 0, 0, 1, 1, 24, 0), Join({0}, pixel))},
        {"unknown type", Join(TgaHeader(0, 0, 7, 0, 0, 0, 1, 1, 24, 0), pixel)},
        {"odd depth", Join(TgaHeader(0, 0, 2, 0, 0, 0, 1, 1, 15, 0), pixel)},
        {"mapped without map", Join(TgaHeader(0, 0, 1, 0, 0, 0, 1, 1, 8, 0), pixel)},
        {"map past entry 0", Join(TgaHeader(0, 1, 1, 1, 1, 24, 1, 1, 8, 0), Join(pixel, {0}))},
        {"map of 32-bit entries", Join(TgaHeader(0, 1, 1, 0, 1, 32, 1, 1, 8, 0), Join({1, 2, 3, 4}, {0}))},
        {"cut map", Join(TgaHeader(0, 1, 1, 0, 200, 24, 1, 1, 8, 0), pixel)},
        {"ID past the end", Join(TgaHeader(200, 0, 2, 0, 0, 0, 1, 1, 24, 0), pixel)},
        {"65535 wide, one row", Join(TgaHeader(0, 0, 2, 0, 0, 0, 65535, 1, 24, 0), pixel)},
    };
    for (const auto& [name, file] : cases) {
        cTGAImage image;
        EXPECT_EQ(image.LoadFromMemory(file.empty() ? nullptr : file.data(), static_cast<int>(file.size())),
                  1)
            << name;
        EXPECT_EQ(image.GetWidth(), 0) << name;
    }
}

TEST(TgaDecoder, AHeaderBeyondItsDataAllocatesNothing) {
    // 8192 x 8192 x 32 (256 MiB of pixels) claimed by a file of 100 bytes.
    const Bytes file = Join(TgaHeader(0, 0, 2, 0, 0, 0, 8192, 8192, 32, 0), Bytes(82, 0));
    // The block runs in a child process, so the lowered limit does not reach later tests. The
    // child may grow by 64 MiB, a quarter of what the header claims. It exits with 0 only if the
    // load answers 1, and the absence of the memory message shows that the refusal was not a
    // failed allocation.
    EXPECT_EXIT(
        {
            LimitDataGrowth(64 << 20);
            cTGAImage image;
            std::exit(image.LoadFromMemory(file.data(), static_cast<int>(file.size())) == 1 ? 0 : 2);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("out of memory")));
}

namespace {

// A PNG file put together chunk by chunk, for the faults no encoder writes.
Bytes PngChunk(const char* type, const Bytes& body) {
    // Writes length, type, body and checksum, with the numbers high byte first. The type must have
    // at least four characters.
    Bytes chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(body.size() >> shift));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    // The checksum covers type and body but not the length, hence the start at byte 4. It is
    // computed from whatever body is given, so a damaged body still passes it and the fault
    // reaches the later decoding stages.
    const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(body.size() + 4));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
    return chunk;
}

// Width and height fill one byte each, so sizes stop at 255; 256 would be written as 0. The three
// closing zeros are compression method, filter method and no interlacing.
Bytes PngHeaderChunk(int width, int height, int depth, int colourType) {
    return PngChunk("IHDR", {0, 0, 0, static_cast<uint8_t>(width), 0, 0, 0, static_cast<uint8_t>(height),
                             static_cast<uint8_t>(depth), static_cast<uint8_t>(colourType), 0, 0, 0});
}

// compressBound gives the worst-case size, compress lowers it to what was really written, and
// resize cuts the buffer to that. The raw bytes must already carry a filter byte before each row.
Bytes Compressed(const Bytes& raw) {
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    compress(out.data(), &size, raw.data(), raw.size());
    out.resize(size);
    return out;
}

Bytes PngOf(const std::vector<Bytes>& chunks) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

}  // namespace

// PNG variants written by libpng: every depth comes back 8 bits per sample.
TEST(PngDecoder, SamplesComeBackEightBitsWide) {
    // Samples are two bytes, high byte first, and the high byte is kept: 0x1234 gives 0x12. The
    // sample 0xFF00 tells this from a rounded division by 257, which would give 254 instead of
    // 0xFF.
    imgtest::PngLayout rgb16;
    rgb16.width = 2;
    rgb16.bitDepth = 16;
    rgb16.rows = {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0x00, 0x01, 0x02, 0x80, 0x7F}};
    int result = -1;
    auto image = imgtest::Decode("a.png", imgtest::WritePng(rgb16), &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
    EXPECT_EQ(Bytes(image->GetPixels(), image->GetPixels() + 6), (Bytes{0x12, 0x56, 0x9A, 0xFF, 0x01, 0x80}));

    // 4-bit palette: one index byte per pixel, alpha from tRNS.
    imgtest::PngLayout palette;
    // Three 4-bit pixels take one and a half bytes, the left pixel in the high half, so 0x21 0x00
    // holds 2, 1, 0. paletteAlpha has an entry for index 0 alone; indices 1 and 2 stay opaque.
    palette.width = 3;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.bitDepth = 4;
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    palette.paletteAlpha = {128};
    palette.rows = {{0x21, 0x00}};  // indices 2, 1, 0
    image = imgtest::Decode("a.png", imgtest::WritePng(palette), &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(image->GetBitsPerPixel(), 8);
    EXPECT_EQ(Bytes(image->GetPixels(), image->GetPixels() + 3), (Bytes{2, 1, 0}));
    EXPECT_TRUE(image->HasFlags(kImageTransparency));
    int copied = -1;
    EXPECT_EQ(imgtest::AsRgba(*image, &copied), (Bytes{0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 128}));

    // 1-, 2- and 4-bit grey widen to 0..255; the tRNS grey level becomes transparent.
    for (int depth : {1, 2, 4}) {
        imgtest::PngLayout grey;
        grey.width = 2;
        grey.colourType = PNG_COLOR_TYPE_GRAY;
        grey.bitDepth = depth;
        const int top = (1 << depth) - 1;
        // The first pixel belongs in the highest bits. At depth 2, top is 3 and 3 << 6 gives 0xC0,
        // which reads as 3, then 0; the widened values are 255 and 0 at each depth.
        grey.rows = {{static_cast<uint8_t>(top << (8 - depth))}};  // pixels: top, 0
        grey.transparentGrey = 0;
        image = imgtest::Decode("a.png", imgtest::WritePng(grey), &result);
        ASSERT_EQ(result, 0) << depth;
        EXPECT_EQ(image->GetBitsPerPixel(), 8);
        EXPECT_EQ(Bytes(image->GetPixels(), image->GetPixels() + 2), (Bytes{255, 0})) << depth;
        EXPECT_TRUE(image->HasFlags(kImageIndexed | kImageTransparency));
        EXPECT_EQ(imgtest::AsRgba(*image, &copied), (Bytes{255, 255, 255, 255, 0, 0, 0, 0})) << depth;
    }

    // Grey with alpha stays a 16-bit image that no copy accepts.
    imgtest::PngLayout greyAlpha;
    // Loading succeeds here; the refusal comes from the copy, which writes its message to stderr
    // and reports 1.
    greyAlpha.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.rows = {{7, 9}};
    image = imgtest::Decode("a.png", imgtest::WritePng(greyAlpha), &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(image->GetBitsPerPixel(), 16);
    testing::internal::CaptureStderr();
    imgtest::AsRgba(*image, &copied);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cFileImage: Unsupported format: 16 bpp"),
              std::string::npos);
    EXPECT_EQ(copied, 1);
}

TEST(PngDecoder, BrokenFilesAnswerOne) {
    imgtest::PngLayout rgb;
    rgb.width = 64;
    rgb.height = 64;
    rgb.rows.assign(64, Bytes(64 * 3, 0x5A));
    const Bytes good = imgtest::WritePng(rgb);
    Bytes badCrc = good;
    // Signature and header chunk take 8 + 25 = 33 bytes and the next chunk's length ends at 36, so
    // byte 40 is the last letter of its type, which the checksum covers.
    badCrc[40] ^= 0xFF;
    Bytes huge = good;  // IHDR width 0x7FFF0000: past the size limit
    huge[16] = 0x7F;
    huge[17] = 0xFF;
    // An end chunk without a body is 12 bytes of length, type and checksum, so the case without an
    // end drops exactly that. The cut at 20 falls right after the width field.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20)},
        {"cut in the data", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"no end", Bytes(good.begin(), good.end() - 12)},
        {"bad checksum", badCrc},
        {"huge", huge},
        {"not a PNG", Bytes(100, 'x')},
    };
    for (const auto& [name, file] : cases) {
        int result = -1;
        auto image = imgtest::Decode("a.png", file, &result);
        EXPECT_EQ(result, 1) << name;
    }
}

// Row filters and interlacing are the file's business: every choice decodes to the same pixels,
// and 8-bit rows come back as written.
TEST(PngDecoder, FiltersAndInterlacingChangeNoPixel) {
    struct Case {
        const char* name;
        int colourType, bitDepth;
    };
    const Case cases[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1},   {"palette 2", PNG_COLOR_TYPE_PALETTE, 2},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8},   {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8},     {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16}, {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    for (const Case& c : cases) {
        // 13 x 11: every interlacing pass is there, some of odd width.
        imgtest::PngLayout layout;
        layout.width = 13;
        layout.height = 11;
        layout.colourType = c.colourType;
        layout.bitDepth = c.bitDepth;
        // Four entries cover the whole range of a 2-bit index, so no random row can point past the
        // palette.
        if (c.colourType == PNG_COLOR_TYPE_PALETTE) layout.palette.assign(4, png_color{10, 20, 30});
        const int channels = c.colourType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                             : c.colourType == PNG_COLOR_TYPE_RGB        ? 3
                             : c.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                         : 1;
        // Rows are packed and rounded up to whole bytes: 13 pixels of 1 bit take 2 bytes, 13
        // pixels of 2 bits take 4.
        const size_t rowBytes = (layout.width * channels * c.bitDepth + 7) / 8;
        // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes in
        // each run. Bits 16 to 23 are used, as the lowest bits of such a generator repeat after a
        // few steps.
        uint32_t noise = 99;
        for (int y = 0; y < layout.height; ++y) {
            Bytes row(rowBytes);
            for (uint8_t& byte : row)
                byte = static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 16);
            layout.rows.push_back(row);
        }
        int result = -1;
        layout.filters = PNG_FILTER_NONE;
        auto plain = imgtest::Decode("a.png", imgtest::WritePng(layout), &result);
        ASSERT_EQ(result, 0) << c.name;
        const Bytes expected(plain->GetPixels(), plain->GetPixels() + plain->GetPitch() * plain->GetHeight());
        // Other depths are converted on loading, so their decoded bytes differ from the rows
        // written. Here the two can be compared directly, which catches an error shared by the
        // reference and the later decodes.
        if (c.bitDepth == 8 && c.colourType != PNG_COLOR_TYPE_PALETTE) {
            Bytes written;
            for (const Bytes& row : layout.rows) written.insert(written.end(), row.begin(), row.end());
            EXPECT_EQ(expected, written) << c.name;
        }
        for (bool interlaced : {false, true}) {
            for (int filter : filters) {
                layout.interlaced = interlaced;
                layout.filters = filter;
                auto image = imgtest::Decode("a.png", imgtest::WritePng(layout), &result);
                ASSERT_EQ(result, 0) << c.name << " filter " << filter << " interlaced " << interlaced;
                EXPECT_EQ(
                    Bytes(image->GetPixels(), image->GetPixels() + image->GetPitch() * image->GetHeight()),
                    expected)
                    << c.name << " filter " << filter << " interlaced " << interlaced;
            }
        }
    }
}

// 8-bit rows are unfiltered where they were inflated, each moving up over the filter bytes
// before it: in tall, narrow images a row moves further than its own length.
TEST(PngDecoder, RowsMovingUpOverTheirFilterBytesKeepTheirPixels) {
    // Row y has y + 1 filter bytes before it. The longest row here is 7 x 4 = 28 bytes, so 40 rows
    // are enough for the last ones to move further than their own length in each layout; row 39 of
    // the 1-byte grey image moves by 40.
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    for (const int colourType : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_RGB_ALPHA}) {
        for (const int width : {1, 7}) {
            imgtest::PngLayout layout;
            layout.width = width;
            layout.height = 40;
            layout.colourType = colourType;
            const size_t rowBytes = width * (colourType == PNG_COLOR_TYPE_GRAY ? 1 : 4);
            Bytes written;
            for (int y = 0; y < layout.height; ++y) {
                Bytes row(rowBytes);
                // The value depends on row and column, so a row taken from the wrong place shows:
                // neighbouring rows differ by 37 in each byte.
                for (size_t x = 0; x < rowBytes; ++x) row[x] = static_cast<uint8_t>(y * 37 + x * x * 11);
                layout.rows.push_back(row);
                written.insert(written.end(), row.begin(), row.end());
            }
            for (const int filter : filters) {
                layout.filters = filter;
                int result = -1;
                auto image = imgtest::Decode("a.png", imgtest::WritePng(layout), &result);
                ASSERT_EQ(result, 0) << width << " wide, filter " << filter;
                EXPECT_EQ(
                    Bytes(image->GetPixels(), image->GetPixels() + image->GetPitch() * image->GetHeight()),
                    written)
                    << width << " wide, filter " << filter;
            }
        }
    }
}

// The zero bytes kept after the image data belong to no stream: a stream that needs them to end
// was cut.
TEST(PngDecoder, AStreamEndingInTheSlackAfterItIsRefused) {
    // Two rows of two pixels: filter 0 leaves 10 20 as they are, and filter 2 adds the row above,
    // so 1 1 becomes 11 21.
    const Bytes rows = {0, 10, 20, 2, 1, 1};
    const Bytes file = PngOf({PngHeaderChunk(2, 2, 8, PNG_COLOR_TYPE_GRAY),
                              PngChunk("IDAT", Compressed(rows)), PngChunk("IEND", {})});
    PngChunks chunks;
    // nullptr means success. Calling the two steps directly, chunks first and then the pixels from
    // them, lets the test change the byte count in between.
    ASSERT_EQ(ReadPngChunks(file.data(), file.size(), chunks), nullptr);
    Bytes pixels(PngDecodeBytes(chunks.header));
    ASSERT_EQ(DecodePngPixels(chunks, pixels.data()), nullptr);
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 4), (Bytes{10, 20, 11, 21}));
    // The Adler-32 sum, or part of it, counted as slack: the bytes are still there, zeros after them.
    const size_t whole = chunks.imageBytes;
    // A zlib stream ends with the four bytes of its Adler-32 sum, so these cuts remove from one
    // byte of the sum up to all of it while the pixel data stays complete.
    for (size_t cut = 1; cut <= 4; ++cut) {
        chunks.imageBytes = whole - cut;
        EXPECT_NE(DecodePngPixels(chunks, pixels.data()), nullptr) << cut;
    }
}

// Faults in the structure and the data of a file that passes every chunk checksum.
TEST(PngDecoder, DamagedStructureAnswersOne) {
    const Bytes header = PngHeaderChunk(2, 2, 8, PNG_COLOR_TYPE_GRAY);
    const Bytes rows = {0, 10, 20, 2, 1, 1};  // filters None and Up
    const Bytes stream = Compressed(rows);
    const Bytes data = PngChunk("IDAT", stream);
    const Bytes end = PngChunk("IEND", {});
    Bytes badAdler = stream;
    // The last byte of the stream belongs to the Adler-32 sum, so the pixels still inflate as
    // before and just the sum is wrong.
    badAdler.back() ^= 1;
    const Bytes half(stream.begin(), stream.begin() + 4), rest(stream.begin() + 4, stream.end());
    // Filter types run from 0 to 4, so 5 is unknown. An upper-case first letter marks a chunk as
    // critical: a reader that does not know ABCD must give up, while zzZz below may be passed
    // over. Image data chunks must follow each other directly, which the text chunk between the
    // two halves breaks.
    const std::pair<const char*, Bytes> cases[] = {
        {"unknown row filter", PngOf({header, PngChunk("IDAT", Compressed({0, 10, 20, 5, 1, 1})), end})},
        {"one row short", PngOf({header, PngChunk("IDAT", Compressed({0, 10, 20})), end})},
        {"bad Adler-32", PngOf({header, PngChunk("IDAT", badAdler), end})},
        {"no image data", PngOf({header, end})},
        {"data before the header", PngOf({data, header, end})},
        {"image data apart",
         PngOf({header, PngChunk("IDAT", half), PngChunk("tEXt", {'a', 0}), PngChunk("IDAT", rest), end})},
        {"palette image without palette",
         PngOf({PngHeaderChunk(2, 2, 8, PNG_COLOR_TYPE_PALETTE), data, end})},
        {"unknown critical chunk", PngOf({header, PngChunk("ABCD", {}), data, end})},
        {"bad depth", PngOf({PngHeaderChunk(2, 2, 3, PNG_COLOR_TYPE_GRAY), data, end})},
        {"no size", PngOf({PngHeaderChunk(0, 2, 8, PNG_COLOR_TYPE_GRAY), data, end})},
    };
    for (const auto& [name, file] : cases) {
        int result = -1;
        auto image = imgtest::Decode("a.png", file, &result);
        EXPECT_EQ(result, 1) << name;
        EXPECT_EQ(image->GetWidth(), 0) << name;
    }

    // What a tolerant reader passes over: image data split over chunks, data beyond the last
    // row, a transparency chunk that does not fit the image and an unknown ancillary chunk.
    const std::pair<const char*, Bytes> tolerated[] = {
        {"split data", PngOf({header, PngChunk("IDAT", half), PngChunk("IDAT", rest), end})},
        {"data beyond the image",
         PngOf({header, PngChunk("IDAT", Compressed({0, 10, 20, 2, 1, 1, 0, 7, 7})), end})},
        {"odd transparency", PngOf({header, PngChunk("tRNS", {1, 2, 3}), data, end})},
        {"unknown ancillary chunk", PngOf({header, PngChunk("zzZz", {1}), data, end})},
    };
    for (const auto& [name, file] : tolerated) {
        int result = -1;
        auto image = imgtest::Decode("a.png", file, &result);
        ASSERT_EQ(result, 0) << name;
        EXPECT_EQ(Bytes(image->GetPixels(), image->GetPixels() + 4), (Bytes{10, 20, 11, 21})) << name;
        // Transparency for a grey image is a single two-byte level; the chunk of three bytes is
        // ignored and must not leave the flag set.
        EXPECT_FALSE(image->HasFlags(kImageTransparency)) << name;
    }
}

TEST(PngDecoder, ChunkLengthsNeverSizeABuffer) {
    // A text chunk that claims 1.75 GB in a file of a few dozen bytes: skipped, never allocated.
    imgtest::PngLayout rgb;
    rgb.rows.assign(1, Bytes(3, 0x20));
    Bytes file = imgtest::WritePng(rgb);
    const Bytes text = {0x70, 0, 0, 0, 't', 'E', 'X', 't', 'k', 'e', 'y', 0};
    file.insert(file.begin() + 33, text.begin(), text.end());  // after the header chunk
    // The child may grow by 256 MiB, far less than the claimed 0x70000000 bytes, so a buffer of
    // that size cannot be had. The claim reaches past the end of the file, hence the expected
    // answer of 1.
    EXPECT_EXIT(
        {
            LimitDataGrowth(256 << 20);
            int result = -1;
            imgtest::Decode("a.png", file, &result);
            std::exit(result == 1 ? 0 : 2);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("out of memory")));
}

// The header is written by hand because PngHeaderChunk has one byte for each side; 0x20 0x00 is
// 8192. The data inflates to 64 bytes, where 8192 rows of 32769 bytes would be needed.
TEST(PngDecoder, AHeaderBeyondItsDataAllocatesNothing) {
    // 8192 x 8192 RGBA (256 MiB of pixels) claimed by a few bytes of image data.
    const Bytes file = PngOf({PngChunk("IHDR", {0, 0, 0x20, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0}),
                              PngChunk("IDAT", Compressed(Bytes(64, 0))), PngChunk("IEND", {})});
    EXPECT_EXIT(
        {
            LimitDataGrowth(64 << 20);
            int result = -1;
            imgtest::Decode("a.png", file, &result);
            std::exit(result == 1 ? 0 : 2);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("out of memory")));
}

TEST(JpegDecoder, GreyCmykAndCutFiles) {
    test::TempFolder folder;
    const char* source = "/usr/share/doc/nodejs/full-white-stripe.jpg";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
    const auto grey = folder.Path() / "grey.jpg";
    const auto cmyk = folder.Path() / "cmyk.jpg";
    ASSERT_TRUE(imgtest::RunMagick(std::string(source) + " -colorspace Gray " + imgtest::Quoted(grey)));
    ASSERT_TRUE(imgtest::RunMagick(std::string(source) + " -colorspace CMYK " + imgtest::Quoted(cmyk)));

    cJPGImage image;
    ASSERT_EQ(image.LoadFile(grey.c_str()), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    EXPECT_EQ(image.GetPaletteSize(), 0u);
    // A difference of 2 per sample is allowed, since JPEG decoders may round the inverse transform
    // differently.
    EXPECT_LE(imgtest::MaxDifference(
                  Bytes(image.GetPixels(), image.GetPixels() + image.GetPitch() * image.GetHeight()),
                  imgtest::MagickPixels(grey, "gray")),
              2);

    // Keeps what the refused loads print out of the test output; the text is fetched at the end
    // and dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(image.LoadFile(cmyk.c_str()), 1);
    const Bytes whole = imgtest::ReadBytes(source);
    // The object held the grey image earlier, so a width of 0 also shows that no old picture
    // remains after a failed load. The cuts go from the 2-byte start marker alone to a file
    // lacking just its last 2 bytes, the length of an end marker.
    for (size_t cut : {size_t{2}, size_t{200}, whole.size() / 2, whole.size() - 2}) {
        EXPECT_EQ(image.LoadFromMemory(whole.data(), static_cast<int>(cut)), 1) << cut;
        EXPECT_EQ(image.GetWidth(), 0);
    }
    // The first 600 bytes are real and the rest, up to 5000, is filler, so the fault lies behind a
    // believable start. The sample must have at least 600 bytes for this range to be valid.
    Bytes garbage(whole.begin(), whole.begin() + 600);
    garbage.resize(5000, 0x41);
    EXPECT_EQ(image.LoadFromMemory(garbage.data(), static_cast<int>(garbage.size())), 1);
    testing::internal::GetCapturedStderr();
}

}  // namespace
