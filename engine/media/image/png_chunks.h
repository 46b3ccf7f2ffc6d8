#pragma once
// The chunks of a PNG file that decoding needs, read and checked: the header, the palette, the
// transparency and the compressed image data. Every length is checked against the file before
// it is read, and no chunk's claimed length sizes a buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class PngColour : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    PngColour colour = PngColour::Grey;
    bool interlaced = false;
};

struct PngRgb {
    uint8_t red, green, blue;
};

// Zero bytes kept after the image data. libdeflate decodes in its fast loop only while this many
// input bytes lie ahead; without them the end of a highly compressed stream, which may stand for
// megabytes of rows, would be decoded a byte at a time.
constexpr size_t kPngDataSlack = 64;

struct PngChunks {
    PngHeader header;
    std::vector<PngRgb> palette;  // PLTE, palette images only
    std::vector<uint8_t> alphas;  // tRNS of a palette image: the first entries' alpha
    int transparentGrey = -1;     // tRNS of a grey image, at the file's depth
    bool transparentRgb = false;  // tRNS of an RGB image
    // The IDAT chunks joined, one zlib stream of |imageBytes| bytes, then kPngDataSlack zeros.
    std::vector<uint8_t> imageData;
    size_t imageBytes = 0;
};

// Reads the chunks of a whole file; null when they are sound, else what is wrong with them (a
// bad signature, a cut or corrupt chunk, a header out of range, chunks out of order, a missing
// palette, data or end). Ancillary chunks other than tRNS are skipped unread.
const char* ReadPngChunks(const uint8_t* data, size_t size, PngChunks& chunks);

// Samples per pixel.
int PngChannels(PngColour colour);

// Bytes of one filtered row of |width| pixels of this header's layout, without its filter byte.
size_t PngRowBytes(const PngHeader& header, int width);
