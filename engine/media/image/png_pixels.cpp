#include "engine/media/image/png_pixels.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A 258-byte match in two bits.
constexpr size_t kMaxInflateRatio = 1032;

// The seven passes of Adam7 interlacing: first column and row, then the steps between them.
struct Pass {
    int x, y, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWhole = {0, 0, 1, 1};

int PassSize(int size, int start, int step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

// The rows of one pass (the whole image when not interlaced) inside the inflated data.
struct PassRows {
    Pass pass;
    int width, height;
    size_t rowBytes;
    size_t offset;
};

std::vector<PassRows> LayOutPasses(const PngHeader& header, size_t& total) {
    std::vector<PassRows> passes;
    total = 0;
    const Pass* begin = header.interlaced ? kAdam7 : &kWhole;
    const Pass* end = header.interlaced ? kAdam7 + 7 : &kWhole + 1;
    for (const Pass* pass = begin; pass != end; ++pass) {
        const int width = PassSize(header.width, pass->x, pass->dx);
        const int height = PassSize(header.height, pass->y, pass->dy);
        if (width == 0 || height == 0) continue;
        const size_t rowBytes = PngRowBytes(header, width);
        passes.push_back({*pass, width, height, rowBytes, total});
        total += (rowBytes + 1) * height;
    }
    return passes;
}

// A stream that holds more than the image needs is cut at the image's end, as a streaming
// decoder would read it; only the whole-buffer decoder cannot stop there.
bool InflateImageOnly(const PngChunks& chunks, uint8_t* out, size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(chunks.imageData.data());
    stream.avail_in = static_cast<uInt>(chunks.imageBytes);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const bool whole = (result == Z_OK || result == Z_STREAM_END) && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole;
}

const char* Inflate(const PngChunks& chunks, uint8_t* out, size_t size) {
    struct Free {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    std::unique_ptr<libdeflate_decompressor, Free> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return "out of memory";
    // The decompressor reads the slack after the stream too; a stream that ends inside it was cut.
    size_t consumed = 0, produced = 0;
    switch (libdeflate_zlib_decompress_ex(decompressor.get(), chunks.imageData.data(),
                                          chunks.imageData.size(), out, size, &consumed, &produced)) {
        case LIBDEFLATE_SUCCESS:
            if (consumed > chunks.imageBytes) return "corrupt image data";
            return produced == size ? nullptr : "not enough image data";
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            return InflateImageOnly(chunks, out, size) ? nullptr : "corrupt image data";
        default:
            return "corrupt image data";
    }
}

uint8_t Paeth(int left, int up, int upLeft) {
    const int toLeft = std::abs(up - upLeft), toUp = std::abs(left - upLeft),
              toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The row above added to a row, 16 bytes at a time.
void AddUp(const uint8_t* in, const uint8_t* up, uint8_t* out, size_t bytes) {
    using Block = uint8_t __attribute__((vector_size(16)));
    size_t x = 0;
    for (; x + sizeof(Block) <= bytes; x += sizeof(Block)) {
        Block row, above;
        std::memcpy(&row, in + x, sizeof row);
        std::memcpy(&above, up + x, sizeof above);
        row += above;
        std::memcpy(out + x, &row, sizeof row);
    }
    for (; x < bytes; ++x) out[x] = static_cast<uint8_t>(in[x] + up[x]);
}

// Reverses one row's filter; |out| may start at |in| or before it, over it, as each byte is
// read before any byte at or after it is written. |up| is the row above as already unfiltered
// (zeros for a pass's first row). Rows hold whole pixels of Bpp bytes (pixels narrower than a
// byte count as one byte); the pixel to the left and the one above it stay in registers, so
// that each byte waits for no store of the byte before it.
template <int Bpp>
bool UnfilterRow(uint8_t filter, const uint8_t* in, const uint8_t* up, uint8_t* out, size_t bytes) {
    uint8_t left[Bpp] = {}, upLeft[Bpp] = {};
    switch (filter) {
        case 0:
            std::memmove(out, in, bytes);
            return true;
        case 1:
            for (size_t x = 0; x < bytes; x += Bpp) {
                for (int k = 0; k < Bpp; ++k)
                    out[x + k] = left[k] = static_cast<uint8_t>(in[x + k] + left[k]);
            }
            return true;
        case 2:
            AddUp(in, up, out, bytes);
            return true;
        case 3:
            for (size_t x = 0; x < bytes; x += Bpp) {
                for (int k = 0; k < Bpp; ++k)
                    out[x + k] = left[k] = static_cast<uint8_t>(in[x + k] + ((left[k] + up[x + k]) >> 1));
            }
            return true;
        case 4:
            for (size_t x = 0; x < bytes; x += Bpp) {
                for (int k = 0; k < Bpp; ++k) {
                    const uint8_t above = up[x + k];
                    out[x + k] = left[k] = static_cast<uint8_t>(in[x + k] + Paeth(left[k], above, upLeft[k]));
                    upLeft[k] = above;
                }
            }
            return true;
        default:
            return false;
    }
}

using RowUnfilter = bool (*)(uint8_t, const uint8_t*, const uint8_t*, uint8_t*, size_t);

// Filters work on whole bytes: pixels narrower than a byte count as one.
RowUnfilter UnfilterFor(const PngHeader& header) {
    switch ((PngChannels(header.colour) * header.bitDepth + 7) / 8) {
        case 2:
            return UnfilterRow<2>;
        case 3:
            return UnfilterRow<3>;
        case 4:
            return UnfilterRow<4>;
        case 6:
            return UnfilterRow<6>;
        case 8:
            return UnfilterRow<8>;
        default:
            return UnfilterRow<1>;
    }
}

// One unfiltered row of |width| pixels as 8-bit samples.
void WidenRow(const PngHeader& header, const uint8_t* row, int width, uint8_t* out) {
    const size_t samples = static_cast<size_t>(width) * PngChannels(header.colour);
    const int depth = header.bitDepth;
    if (depth == 8) {
        std::memcpy(out, row, samples);
    } else if (depth == 16) {
        for (size_t i = 0; i < samples; ++i) out[i] = row[2 * i];
    } else {
        const unsigned maximum = (1u << depth) - 1;
        const bool scale = header.colour == PngColour::Grey;
        for (size_t i = 0; i < samples; ++i) {
            const size_t bit = i * depth;
            const unsigned value = (row[bit / 8] >> (8 - depth - bit % 8)) & maximum;
            out[i] = static_cast<uint8_t>(scale ? value * 255 / maximum : value);
        }
    }
}

// Whole 8-bit rows are unfiltered where they were inflated, each moving up over the filter bytes
// before it; the others are inflated apart and widened, or spread over their passes, from there.
bool UnfiltersInPlace(const PngHeader& header) {
    return !header.interlaced && header.bitDepth == 8;
}

size_t InflatedBytes(const PngHeader& header) {
    size_t total = 0;
    LayOutPasses(header, total);
    return total;
}

}  // namespace

bool PngDataMayFill(const PngChunks& chunks) {
    return InflatedBytes(chunks.header) / kMaxInflateRatio <= chunks.imageBytes;
}

size_t PngDecodeBytes(const PngHeader& header) {
    if (UnfiltersInPlace(header)) return InflatedBytes(header);
    return static_cast<size_t>(header.width) * header.height * PngChannels(header.colour);
}

const char* DecodePngPixels(const PngChunks& chunks, uint8_t* pixels) {
    const PngHeader& header = chunks.header;
    size_t total = 0;
    const std::vector<PassRows> passes = LayOutPasses(header, total);
    if (!PngDataMayFill(chunks)) return "not enough image data";
    const bool inPlace = UnfiltersInPlace(header);
    std::unique_ptr<uint8_t[]> apart;
    if (!inPlace) apart = std::make_unique_for_overwrite<uint8_t[]>(total);
    uint8_t* const data = inPlace ? pixels : apart.get();
    if (const char* fault = Inflate(chunks, data, total)) return fault;

    const RowUnfilter unfilter = UnfilterFor(header);
    const int channels = PngChannels(header.colour);
    const size_t pitch = static_cast<size_t>(header.width) * channels;
    std::vector<uint8_t> zeros(PngRowBytes(header, header.width)), widened;
    for (const PassRows& pass : passes) {
        const uint8_t* up = zeros.data();
        for (int row = 0; row < pass.height; ++row) {
            uint8_t* filtered = data + pass.offset + row * (pass.rowBytes + 1);
            const int y = pass.pass.y + row * pass.pass.dy;
            uint8_t* out = inPlace ? pixels + y * pitch : filtered + 1;
            if (!unfilter(filtered[0], filtered + 1, up, out, pass.rowBytes)) return "unknown row filter";
            up = out;
            if (inPlace) continue;
            if (!header.interlaced) {
                WidenRow(header, out, pass.width, pixels + y * pitch);
                continue;
            }
            widened.resize(static_cast<size_t>(pass.width) * channels);
            WidenRow(header, out, pass.width, widened.data());
            for (int i = 0; i < pass.width; ++i) {
                const int x = pass.pass.x + i * pass.pass.dx;
                std::memcpy(pixels + y * pitch + x * channels, widened.data() + i * channels, channels);
            }
        }
    }
    return nullptr;
}
