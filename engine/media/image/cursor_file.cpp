/*
 * Decodes the first image of a cursor file into 32-bit pixels and a hot spot. imgReadCursor checks
 * the directory and the image's bounds, then hands the bytes to ReadPng or ReadDib according to
 * their signature. ReadDib relies on ReadDibLayout having checked every offset, and so reads rows
 * without further tests. A refusal puts its reason in the error string and leaves the cursor
 * empty.
 */
#include "engine/media/image/cursor_file.h"

#include <climits>
#include <cstring>

#include "engine/media/image/png_image.h"

namespace {

constexpr size_t kDirectorySize = 6, kEntrySize = 16;
constexpr uint16_t kCursorType = 2;
constexpr size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint32_t kUncompressed = 0;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngSizeEnd = 24;  // the IHDR chunk's width and height end here

uint16_t Little16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// The top byte is widened before the shift, because a value of 0x80 or more shifted by 24 would
// not fit a signed int.
uint32_t Little32(const uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint32_t Big32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

// Answers false so that a caller can set the reason and fail in one return statement.
bool Refuse(std::string& error, const char* reason) {
    error = reason;
    return false;
}

// Takes 64-bit values so that an unsigned PNG size such as 0xFFFFFFFF stays large and is refused,
// rather than turning negative.
bool FitsCursor(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxCursorSide && height <= kMaxCursorSide;
}

bool ReadPng(const uint8_t* data, size_t size, sCursorImage& cursor, std::string& error) {
    // The size is checked before decoding, so that a forged header costs no large allocation.
    if (size < kPngSizeEnd) return Refuse(error, "its PNG image is cut short");
    // LoadFromMemory takes the size as an int, hence the INT_MAX test. Width and height follow the
    // 8-byte signature and the chunk's 8 bytes of length and type, which puts them at 16 and 20.
    if (size > INT_MAX || !FitsCursor(Big32(data + 16), Big32(data + 20)))
        return Refuse(error, "its PNG image is too large");
    cPNGImage png;
    if (png.LoadFromMemory(data, static_cast<int>(size)) != 0)
        return Refuse(error, "its PNG image does not decode");
    cursor.width = png.GetWidth();
    cursor.height = png.GetHeight();
    // Rows are packed without padding, matching the stride of width * 4 given to Blt.
    cursor.pixels.assign(static_cast<size_t>(cursor.width) * cursor.height, 0);
    if (png.Blt(0, 0, cursor.width, cursor.height, cursor.pixels.data(), 0, 0, 4, cursor.width * 4, 8, 8, 8,
                8, 16, 8, 0, 24) != 0) {
        return Refuse(error, "its PNG image cannot be converted");
    }
    return true;
}

// The layout of a bitmap's parts inside its bytes, all offsets checked against the size.
struct sDibLayout {
    int width = 0, height = 0, bits = 0;
    size_t paletteAt = 0, paletteEntries = 0;
    size_t colourAt = 0, colourStride = 0;
    size_t maskAt = 0, maskStride = 0;
};

// Fills dib only once the header has passed its checks; the final size test then covers the
// palette, colour rows and mask together.
bool ReadDibLayout(const uint8_t* data, size_t size, sDibLayout& dib, std::string& error) {
    if (size < kInfoHeaderSize) return Refuse(error, "its bitmap header is cut short");
    const uint32_t headerSize = Little32(data);
    const auto width = static_cast<int32_t>(Little32(data + 4));
    const auto bothHeights = static_cast<int32_t>(Little32(data + 8));  // the colour rows and the mask
    const uint16_t bits = Little16(data + 14);
    const uint32_t compression = Little32(data + 16), used = Little32(data + 32);
    // Headers longer than 40 bytes are accepted, and the colour table is then looked for after the
    // full length.
    if (headerSize < kInfoHeaderSize || headerSize > size)
        return Refuse(error, "its bitmap header is damaged");
    if (compression != kUncompressed) return Refuse(error, "its bitmap is compressed");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Refuse(error, "its bitmap has an unknown depth");
    // The stored height counts both parts, so a 32-pixel cursor says 64. A negative height is
    // refused here as well, which lets the rest assume rows stored bottom-up.
    if (!FitsCursor(width, bothHeights / 2)) return Refuse(error, "its bitmap is empty or too large");
    const uint32_t fullPalette = bits <= 8 ? 1u << bits : 0;
    // Deeper bitmaps may carry a colour table too; it is skipped.
    if (used > 256 || (bits <= 8 && used > fullPalette))
        return Refuse(error, "its colour table is too large");
    dib.width = width;
    dib.height = bothHeights / 2;
    dib.bits = bits;
    dib.paletteAt = headerSize;
    // A count of 0 stands for the full table, such as 16 entries at 4 bits.
    dib.paletteEntries = used != 0 ? used : fullPalette;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which take 32 bytes. The mask
    // has one bit per pixel, so the same row takes 4 bytes there.
    dib.colourStride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    dib.maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    dib.colourAt = dib.paletteAt + 4 * dib.paletteEntries;
    dib.maskAt = dib.colourAt + dib.colourStride * dib.height;
    // Every term is bounded by the checks above, so the sum cannot wrap.
    if (dib.maskAt + dib.maskStride * dib.height > size) return Refuse(error, "its bitmap is cut short");
    return true;
}

bool Bit(const uint8_t* row, int x) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted down by 5.
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

// 0x00RRGGBB of a colour-table entry or of a pixel's blue, green, red bytes.
uint32_t Rgb(const uint8_t* bgr) {
    return uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
}

// A masked pixel would invert the screen under it; a colour cursor shows nothing there.
uint32_t ApplyMask(uint32_t rgb, bool masked) {
    return masked ? 0 : rgb | 0xFF000000;
}

bool ReadDib(const uint8_t* data, size_t size, sCursorImage& cursor, std::string& error) {
    sDibLayout dib;
    if (!ReadDibLayout(data, size, dib, error)) return false;
    cursor.width = dib.width;
    cursor.height = dib.height;
    cursor.pixels.assign(static_cast<size_t>(dib.width) * dib.height, 0);
    // Image row y (top first) in a part whose rows are stored bottom-up.
    const auto row = [&](size_t partAt, size_t stride, int y) {
        return data + partAt + static_cast<size_t>(dib.height - 1 - y) * stride;
    };
    // A 32-bit bitmap whose alpha bytes are all 0 comes from before alpha: its mask decides.
    bool alphaInPixels = false;
    for (int y = 0; y < dib.height; ++y) {
        const uint8_t* colour = row(dib.colourAt, dib.colourStride, y);
        const uint8_t* mask = row(dib.maskAt, dib.maskStride, y);
        for (int x = 0; x < dib.width; ++x) {
            uint32_t argb = 0;
            if (dib.bits >= 24) {
                const uint8_t* pixel = colour + static_cast<size_t>(x) * (dib.bits / 8);
                argb = Rgb(pixel) | (dib.bits == 32 ? uint32_t{pixel[3]} << 24 : 0);
                // Stays true once one pixel has a nonzero alpha, so after the loop it speaks for
                // the whole image.
                alphaInPixels = alphaInPixels || (argb >> 24) != 0;
            } else {
                const int perByte = 8 / dib.bits;
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits there are 2
                // pixels per byte, so x = 3 reads byte 1 with shift 0, the low half.
                const unsigned shift = static_cast<unsigned>((perByte - 1 - x % perByte) * dib.bits);
                const unsigned index = (colour[x / perByte] >> shift) & ((1u << dib.bits) - 1);
                // The table may be shorter than the depth allows. An index past its end stays
                // black instead of reading the bytes that follow the table.
                if (index < dib.paletteEntries) argb = Rgb(data + dib.paletteAt + 4 * index);
            }
            // 32-bit pixels wait, because only the finished loop can tell whether their alpha or
            // the mask applies.
            if (dib.bits != 32) argb = ApplyMask(argb, Bit(mask, x));
            cursor.pixels[static_cast<size_t>(y) * dib.width + x] = argb;
        }
    }
    // With no alpha found, a second pass makes unmasked pixels opaque and masked ones fully
    // transparent. Otherwise the mask of a 32-bit image is ignored.
    if (dib.bits == 32 && !alphaInPixels) {
        for (int y = 0; y < dib.height; ++y) {
            const uint8_t* mask = row(dib.maskAt, dib.maskStride, y);
            for (int x = 0; x < dib.width; ++x) {
                uint32_t& argb = cursor.pixels[static_cast<size_t>(y) * dib.width + x];
                argb = ApplyMask(argb, Bit(mask, x));
            }
        }
    }
    return true;
}

}  // namespace

bool imgReadCursor(const void* data, size_t size, sCursorImage& cursor, std::string& error) {
    cursor = sCursorImage{};
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < kDirectorySize) return Refuse(error, "it is too short for a cursor file");
    if (Little16(bytes) != 0 || Little16(bytes + 2) != kCursorType)
        return Refuse(error, "it is not a cursor file");
    if (Little16(bytes + 4) == 0) return Refuse(error, "it holds no images");
    if (size < kDirectorySize + kEntrySize) return Refuse(error, "its directory is cut short");
    // The first directory entry is the one used, however many the file lists.
    const uint8_t* entry = bytes + kDirectorySize;
    const uint32_t imageSize = Little32(entry + 8), imageAt = Little32(entry + 12);
    // Compared by subtraction, since adding offset and size could wrap in 32 bits. The offset is
    // tested first, which keeps size - imageAt from going below zero: in 1000 bytes, an image of
    // 200 at 900 exceeds the 100 left and is refused.
    if (imageSize == 0 || imageAt > size || imageSize > size - imageAt)
        return Refuse(error, "its image lies outside the file");
    const uint8_t* image = bytes + imageAt;
    const bool png =
        imageSize >= sizeof kPngSignature && std::memcmp(image, kPngSignature, sizeof kPngSignature) == 0;
    if (!(png ? ReadPng(image, imageSize, cursor, error) : ReadDib(image, imageSize, cursor, error))) {
        // The readers may have set a size and pixels before failing, so the partial result is
        // dropped.
        cursor = sCursorImage{};
        return false;
    }
    cursor.hotspotX = Little16(entry + 4);
    cursor.hotspotY = Little16(entry + 6);
    // Tested against the decoded size, so it has to follow the decoding. A width of 32 allows hot
    // spots from 0 to 31.
    if (cursor.hotspotX >= cursor.width || cursor.hotspotY >= cursor.height) {
        cursor = sCursorImage{};
        return Refuse(error, "its hot spot lies outside the image");
    }
    return true;
}
