/*
 * Walks a PNG file once from its signature to the end chunk and collects what a pixel decoder
 * needs. Each turn of the loop checks that a chunk lies within the remaining bytes, skips it or
 * verifies its checksum, and passes its body on by type. The header must come first, because the
 * palette and transparency readers go by its colour type, and a three-step state keeps the image
 * data in one run. Faults come back as fixed strings that nobody has to free.
 */
#include "engine/media/image/png_chunks.h"

#include <libdeflate.h>

#include <cstring>

#include "engine/media/image/file_image.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type and checksum around each chunk's data.
constexpr size_t kChunkFrame = 12;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

// The bytes 00 00 01 02 give 258.
uint32_t BigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

bool IsChunkType(const uint8_t* type) {
    for (int i = 0; i < 4; ++i) {
        // Setting this bit folds upper case to lower: 'I' (0x49) becomes 'i' (0x69). No byte other
        // than a letter lands between 'a' and 'z'.
        const uint8_t letter = type[i] | 0x20;
        if (letter < 'a' || letter > 'z') return false;
    }
    return true;
}

// Critical chunks have an upper-case first letter.
bool IsCritical(const uint8_t* type) {
    // 'I' is 0x49 with the bit clear, so IDAT is critical; 't' is 0x74 with it set, so tRNS is
    // not.
    return (type[0] & 0x20) == 0;
}

// Depths below 8 exist only for colour types with one sample per pixel.
bool DepthFits(PngColour colour, int depth) {
    switch (colour) {
        case PngColour::Grey:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case PngColour::Palette:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case PngColour::Rgb:
        case PngColour::GreyAlpha:
        case PngColour::Rgba:
            return depth == 8 || depth == 16;
    }
    return false;
}

const char* ReadHeader(const uint8_t* data, uint32_t length, PngHeader& header) {
    if (length != 13) return "bad header length";
    const uint32_t width = BigEndian32(data), height = BigEndian32(data + 4);
    if (width == 0 || height == 0) return "image of no size";
    // Compared while still unsigned, so a huge value cannot turn negative in the conversion to int
    // below.
    if (width > kMaxImageSide || height > kMaxImageSide) return "image too large";
    const uint8_t colour = data[9];
    // Checked before the cast, so that the enum only ever holds a named value.
    if (colour != 0 && colour != 2 && colour != 3 && colour != 4 && colour != 6) return "bad colour type";
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitDepth = data[8];
    header.colour = static_cast<PngColour>(colour);
    if (!DepthFits(header.colour, header.bitDepth)) return "bad bit depth for the colour type";
    if (data[10] != 0) return "unknown compression method";
    if (data[11] != 0) return "unknown filter method";
    if (data[12] > 1) return "unknown interlace method";
    header.interlaced = data[12] == 1;
    return nullptr;
}

const char* ReadPalette(const uint8_t* data, uint32_t length, PngChunks& chunks) {
    if (!chunks.palette.empty()) return "a second palette";
    // Grey and direct-colour images may suggest a palette; nothing here uses it.
    if (chunks.header.colour != PngColour::Palette) return nullptr;
    if (length == 0 || length % 3 != 0 || length / 3 > 256) return "bad palette length";
    chunks.palette.resize(length / 3);
    // An entry is three single bytes without padding, so the file's triples copy straight in: 768
    // bytes fill 256 entries.
    std::memcpy(chunks.palette.data(), data, length);
    return nullptr;
}

// A tRNS chunk that does not fit the image is ignored, as a decoder of damaged files would.
void ReadTransparency(const uint8_t* data, uint32_t length, PngChunks& chunks) {
    switch (chunks.header.colour) {
        case PngColour::Palette:
            // The palette must have been read already; before it the size is 0 and the chunk is
            // dropped. Fewer alphas than palette entries are allowed.
            if (length > 0 && length <= chunks.palette.size()) chunks.alphas.assign(data, data + length);
            break;
        case PngColour::Grey:
            if (length == 2) chunks.transparentGrey = data[0] << 8 | data[1];
            break;
        case PngColour::Rgb:
            chunks.transparentRgb = length == 6;
            break;
        default:
            break;
    }
}

}  // namespace

int PngChannels(PngColour colour) {
    switch (colour) {
        case PngColour::Rgb:
            return 3;
        case PngColour::GreyAlpha:
            return 2;
        case PngColour::Rgba:
            return 4;
        default:
            return 1;
    }
}

size_t PngRowBytes(const PngHeader& header, int width) {
    // Rounded up to whole bytes: 10 grey pixels of 1 bit take 2 bytes, 10 RGB pixels of 8 bits
    // take 30.
    const size_t bits = static_cast<size_t>(width) * PngChannels(header.colour) * header.bitDepth;
    return (bits + 7) / 8;
}

const char* ReadPngChunks(const uint8_t* data, size_t size, PngChunks& chunks) {
    // Nothing survives from an earlier call, but after a fault the result may be partly filled and
    // should not be used.
    chunks = PngChunks{};
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return "not a PNG file";
    size_t position = sizeof kSignature;
    bool haveHeader = false, haveTransparency = false;
    // Image data chunks must follow each other: after the first, any other chunk ends them.
    enum { Before, Inside, After } imageData = Before;
    for (;;) {
        // The position never passes the size, because each length is checked before it is added,
        // so the subtraction cannot wrap.
        if (size - position < kChunkFrame) return "file cut before its end chunk";
        const uint32_t length = BigEndian32(data + position);
        const uint8_t* type = data + position + 4;
        const uint8_t* body = type + 4;
        // Subtracting from what is left avoids an overflowing sum: with 20 bytes left, a length of
        // up to 8 fits.
        if (length > kMaxChunkLength || length > size - position - kChunkFrame) return "chunk cut short";
        if (!IsChunkType(type)) return "bad chunk type";
        // From here the position belongs to the next chunk, while type and body still point into
        // this one.
        position += kChunkFrame + length;
        const bool isImageData = std::memcmp(type, "IDAT", 4) == 0;
        const bool isTransparency = std::memcmp(type, "tRNS", 4) == 0;
        // Stands before the skip below, so that even an ignored chunk ends the run of image data.
        if (imageData == Inside && !isImageData) imageData = After;
        if (!IsCritical(type) && !isTransparency) continue;
        // The checksum covers the type and the data but not the length field, and is stored right
        // after the data.
        if (libdeflate_crc32(0, type, length + 4) != BigEndian32(body + length))
            return "chunk checksum error";
        if (!haveHeader) {
            if (std::memcmp(type, "IHDR", 4) != 0) return "no header chunk first";
            if (const char* fault = ReadHeader(body, length, chunks.header)) return fault;
            haveHeader = true;
            continue;
        }
        if (isImageData) {
            if (imageData == After) return "image data chunks apart";
            if (chunks.header.colour == PngColour::Palette && chunks.palette.empty())
                return "no palette before the image data";
            // The rest of the file bounds the data, so that joining never moves it.
            if (imageData == Before) chunks.imageData.reserve(size - position + length + kPngDataSlack);
            imageData = Inside;
            chunks.imageData.insert(chunks.imageData.end(), body, body + length);
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (imageData != Before) return "palette after the image data";
            if (const char* fault = ReadPalette(body, length, chunks)) return fault;
        } else if (isTransparency) {
            // Only the first transparency chunk counts, and only ahead of the image data; others
            // are ignored, not refused.
            if (imageData == Before && !haveTransparency) ReadTransparency(body, length, chunks);
            haveTransparency = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (imageData == Before) return "no image data";
            // The true length is noted before the zeros are appended. Their room was reserved with
            // the first data chunk, so the resize does not reallocate.
            chunks.imageBytes = chunks.imageData.size();
            chunks.imageData.resize(chunks.imageBytes + kPngDataSlack);
            return nullptr;
        } else {
            // Every known critical type was handled above, so a repeated header or an unknown type
            // is left; the latter cannot be skipped, since the image may depend on it.
            return std::memcmp(type, "IHDR", 4) == 0 ? "a second header" : "unknown critical chunk";
        }
    }
}
