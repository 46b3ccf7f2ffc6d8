/*
 * Copies rectangles of pixels between memory layouts, aligning each channel at its top bits. Two
 * of the public functions lead to convertRectangle, which checks the formats, works out the
 * conversion once and then takes one of three routes: word-wide rows, single byte moves, or masks
 * and shifts per pixel, the route that also serves palettes. A colour key is applied in a second
 * pass over each finished row. Blit_ChannelToAlpha has a loop of its own, because it must merge
 * with the pixels already there.
 */
#include "engine/media/pixel/blit.h"

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace QZEngine::Image {
namespace {

// The ones are made in 64 bits because a 32-bit shift by 32 is undefined. 5 bits at shift 11 give
// 0xF800.
uint32_t maskOf(int bits, int shift) {
    if (bits <= 0) return 0;
    const uint64_t ones = (uint64_t{1} << bits) - 1;
    return static_cast<uint32_t>(ones << shift);
}

// A format whose channels reach outside its pixel would make the shifts meaningless. The channels
// of a palette source describe its 32-bit entries.
bool channelsFit(const sPixelFormat& f, int valueBits) {
    const int bits[] = {f.redBits, f.greenBits, f.blueBits, f.alphaBits};
    const int shifts[] = {f.redShift, f.greenShift, f.blueShift, f.alphaShift};
    for (int i = 0; i < 4; ++i) {
        if (bits[i] < 0 || shifts[i] < 0) return false;
        // An absent channel passes with whatever non-negative shift it names, as its mask is
        // empty. In a 16-bit pixel, 5 bits fit at shift 11 but not at 12.
        if (bits[i] > 0 && bits[i] + shifts[i] > valueBits) return false;
    }
    return true;
}

// Whole bytes only, since the walk and the readers step by bitsPerPixel / 8.
bool isPixelWidth(int bitsPerPixel) {
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// One channel's move from the source layout to the destination layout, aligned at the top bits.
struct ChannelMove {
    uint32_t sourceMask = 0;
    int shift = 0;  // left when positive
    uint32_t destMask = 0;

    ChannelMove() = default;
    // The shift brings the top ends of both channels together. From 8 bits at 0 to 5 bits at 11 it
    // is 16 - 8 = 8: 0xFF becomes 0xFF00 and the mask leaves 0xF800. Widening fills the new low
    // bits with zeros, so a full 5-bit 31 becomes 248 in 8 bits, not 255.
    ChannelMove(int srcBits, int srcShift, int dstBits, int dstShift)
        : sourceMask(maskOf(srcBits, srcShift)),
          shift((dstShift + dstBits) - (srcShift + srcBits)),
          destMask(maskOf(dstBits, dstShift)) {}

    uint32_t operator()(uint32_t value) const {
        // Held in 64 bits because a left shift can reach 32; what passes bit 31 is then cut off. A
        // channel the source lacks has mask 0 and yields 0.
        const uint64_t channel = value & sourceMask;
        const uint64_t moved = shift >= 0 ? channel << shift : channel >> -shift;
        return static_cast<uint32_t>(moved) & destMask;
    }
};

// Works byte by byte, so neither the host's byte order nor the pixel's alignment matters: the
// bytes 0x12, 0x34 give 0x3412.
uint32_t readLittleEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t{p[i]} << (8 * i);
    return value;
}

void writeLittleEndian(uint8_t* p, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Walks the source rectangle; negative sizes mirror it.
class SourceWalk {
public:
    // A mirrored walk starts at the far end and steps backwards, so the loops using it need no
    // case of their own. With x 0 and width -4 it reads pixels 3, 2, 1, 0; a negative height does
    // the same with rows.
    SourceWalk(const void* base, const sPixelFormat& format, int x, int y, int width, int height)
        : bytes_(format.bitsPerPixel / 8) {
        pixelStep_ = width < 0 ? -bytes_ : bytes_;
        rowStep_ = height < 0 ? -static_cast<ptrdiff_t>(format.pitch) : format.pitch;
        const uint8_t* start = static_cast<const uint8_t*>(base);
        if (width < 0) start += static_cast<ptrdiff_t>(std::abs(width) - 1) * bytes_;
        if (height < 0) start += static_cast<ptrdiff_t>(std::abs(height) - 1) * format.pitch;
        origin_ = start + y * rowStep_ + x * pixelStep_;
    }
    const uint8_t* row(int i) const { return origin_ + i * rowStep_; }
    ptrdiff_t pixelStep() const { return pixelStep_; }
    int bytes() const { return bytes_; }

private:
    int bytes_;
    ptrdiff_t pixelStep_ = 0;
    ptrdiff_t rowStep_ = 0;
    const uint8_t* origin_ = nullptr;
};

// The destination is not mirrored: row i lies i rows below y whatever the signs of the size. The
// products are taken in ptrdiff_t, which on 64-bit hosts has room for offsets beyond int.
uint8_t* destinationRow(void* base, const sPixelFormat& format, int x, int y, int i) {
    return static_cast<uint8_t*>(base) + static_cast<ptrdiff_t>(y + i) * format.pitch +
           static_cast<ptrdiff_t>(x) * (format.bitsPerPixel / 8);
}

bool hasBits(const sPixelFormat& f, int r, int g, int b, int a) {
    return f.redBits == r && f.greenBits == g && f.blueBits == b && f.alphaBits == a;
}

// Where each destination byte comes from when every channel is a whole byte in both formats:
// a source byte, or a constant (opaque alpha for a source without alpha, zero for unused bytes).
struct ByteMoves {
    static constexpr int kZero = -1, kOpaque = -2;
    int from[4] = {kZero, kZero, kZero, kZero};
    bool usable = false;

    // Each early return leaves usable false, which sends the copy down the general path. A channel
    // qualifies when it is absent or has 8 bits on a byte boundary, in pixels of 24 or 32 bits.
    ByteMoves(const sPixelFormat& dst, const sPixelFormat& src) {
        const auto wholeBytes = [](const sPixelFormat& f) {
            if (f.bitsPerPixel != 24 && f.bitsPerPixel != 32) return false;
            const int bits[] = {f.redBits, f.greenBits, f.blueBits, f.alphaBits};
            const int shifts[] = {f.redShift, f.greenShift, f.blueShift, f.alphaShift};
            for (int i = 0; i < 4; ++i)
                if (bits[i] != 0 && (bits[i] != 8 || shifts[i] % 8 != 0)) return false;
            return true;
        };
        if (!wholeBytes(dst) || !wholeBytes(src)) return;
        const int dstBits[] = {dst.redBits, dst.greenBits, dst.blueBits, dst.alphaBits};
        const int dstShifts[] = {dst.redShift, dst.greenShift, dst.blueShift, dst.alphaShift};
        const int srcBits[] = {src.redBits, src.greenBits, src.blueBits, src.alphaBits};
        const int srcShifts[] = {src.redShift, src.greenShift, src.blueShift, src.alphaShift};
        for (int i = 0; i < 4; ++i) {
            if (dstBits[i] == 0) continue;
            if (srcBits[i] == 0 && i != 3) return;  // a missing colour takes the general path
            // With red at shift 16 in the source and 0 in the destination, from[0] becomes 2: the
            // first byte out is the third byte in.
            from[dstShifts[i] / 8] = srcBits[i] == 0 ? kOpaque : srcShifts[i] / 8;
        }
        usable = true;
    }

    void operator()(const uint8_t* in, uint8_t* out, int bytes) const {
        for (int k = 0; k < bytes; ++k)
            out[k] = from[k] >= 0 ? in[from[k]] : static_cast<uint8_t>(from[k] == kOpaque ? 0xFF : 0);
    }

    // A row of 32-bit destination pixels from consecutive source pixels of SrcBytes bytes: the
    // same moves as masks and shifts without a branch, on two 4-byte pixels at once in a 64-bit
    // word (a byte moved within its pixel never crosses into the other).
    template <int SrcBytes>
    void row32(const uint8_t* in, uint8_t* out, int columns) const {
        constexpr int kAtOnce = SrcBytes == 4 ? 2 : 1;
        // One 0xFF at the lowest byte of each pixel held in the word: two pixels for 4-byte
        // sources, one for 3-byte sources.
        constexpr uint64_t kLowBytes = SrcBytes == 4 ? 0x000000FF000000FFull : 0xFFull;
        uint64_t fill = 0, masks[4] = {}, shifts[4] = {};
        // A constant byte keeps mask 0, so its term in move vanishes; an opaque one comes from
        // fill instead, and a zero one needs nothing.
        for (int k = 0; k < 4; ++k) {
            if (from[k] == kOpaque) fill |= kLowBytes << (8 * k);
            if (from[k] >= 0) masks[k] = kLowBytes, shifts[k] = 8 * from[k];
        }
        // Each term brings the wanted source byte down to its pixel's lowest byte, masks off the
        // rest and lifts it to its new place. With from = {2, 1, 0, kOpaque}, 0x00112233 becomes
        // 0xFF332211.
        const auto move = [&](uint64_t value) {
            return fill | ((value >> shifts[0]) & masks[0]) | ((value >> shifts[1]) & masks[1]) << 8 |
                   ((value >> shifts[2]) & masks[2]) << 16 | ((value >> shifts[3]) & masks[3]) << 24;
        };
        int j = 0;
        for (; j + kAtOnce <= columns; j += kAtOnce, in += SrcBytes * kAtOnce, out += 4 * kAtOnce) {
            uint64_t value = 0;
            // Copies exactly the bytes of the pixels in hand, so a 3-byte source is not read past
            // its last pixel, and memcpy allows addresses that are not aligned.
            std::memcpy(&value, in, SrcBytes * kAtOnce);
            const uint64_t moved = move(value);
            std::memcpy(out, &moved, 4 * kAtOnce);
        }
        // Reached only for an odd number of 4-byte pixels. The last one is read and written alone,
        // as a full word would run past the end of the row.
        if (j < columns) {
            uint64_t value = 0;
            std::memcpy(&value, in, SrcBytes);
            const uint64_t moved = move(value);
            std::memcpy(out, &moved, 4);
        }
    }
};

// Unkeyed formats are converted but ignore the source's colour key; Keyed ones can take the key
// alpha, provided they have alpha bits, which convertRectangle checks.
enum class Destination { Refused, Unkeyed, Keyed };

Destination classifyDestination(const sPixelFormat& f) {
    if (!channelsFit(f, f.bitsPerPixel)) return Destination::Refused;
    switch (f.bitsPerPixel) {
        case 32:
            return Destination::Keyed;
        case 24:
            return Destination::Unkeyed;
        case 16:
            if (hasBits(f, 5, 5, 5, 1) || hasBits(f, 4, 4, 4, 4)) return Destination::Keyed;
            if (hasBits(f, 5, 6, 5, 0)) return Destination::Unkeyed;
            return Destination::Refused;
        default:
            return Destination::Refused;
    }
}

// The 8-bit key alpha with its top bit at the top of the destination's alpha field.
uint32_t placeKeyAlpha(uint8_t alpha, const sPixelFormat& f) {
    // With 1 alpha bit at shift 15 the top is 16 and the value moves left by 8: 0x80 gives 0x8000,
    // while 0x7F gives 0x7F00, which the mask reduces to 0. A 1-bit alpha is thus set from 128
    // upwards.
    const int top = f.alphaShift + f.alphaBits;
    const uint64_t placed = top >= 8 ? uint64_t{alpha} << (top - 8) : uint64_t{alpha} >> (8 - top);
    return static_cast<uint32_t>(placed) & maskOf(f.alphaBits, f.alphaShift);
}

// The conversion of whole pixels, computed once per copy.
struct PixelConversion {
    ChannelMove red, green, blue, alpha;
    uint32_t fixedAlpha = 0;  // set when the source has no alpha to convert
    bool convertAlpha = false;

    PixelConversion(const sPixelFormat& dst, const sPixelFormat& src)
        : red(src.redBits, src.redShift, dst.redBits, dst.redShift),
          green(src.greenBits, src.greenShift, dst.greenBits, dst.greenShift),
          blue(src.blueBits, src.blueShift, dst.blueBits, dst.blueShift) {
        if (dst.alphaBits <= 0) return;
        if (src.alphaBits > 0) {
            alpha = ChannelMove(src.alphaBits, src.alphaShift, dst.alphaBits, dst.alphaShift);
            convertAlpha = true;
        } else {
            // Fills an alpha field of up to 8 bits with ones: 4 bits at shift 12 give 0xFF000,
            // masked to 0xF000.
            fixedAlpha = static_cast<uint32_t>(uint64_t{255} << dst.alphaShift) &
                         maskOf(dst.alphaBits, dst.alphaShift);
        }
    }
    // Kept apart from alpha because the colour key is converted by it too.
    uint32_t colour(uint32_t value) const { return red(value) | green(value) | blue(value); }
    uint32_t operator()(uint32_t value) const {
        return colour(value) | (convertAlpha ? alpha(value) : fixedAlpha);
    }
};

bool convertRectangle(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                      int width, int height, const sPixelFormat& srcFormat, const void* src,
                      const uint32_t* palette) {
    const Destination kind = classifyDestination(dstFormat);
    if (kind == Destination::Refused || !isPixelWidth(srcFormat.bitsPerPixel)) return false;
    // A palette needs 8-bit indices, which keeps raw below 256 in the lookup. The palette carries
    // no length, so the caller must supply an entry for every index that occurs.
    if (palette && srcFormat.bitsPerPixel != 8) return false;
    if (!channelsFit(srcFormat, palette ? 32 : srcFormat.bitsPerPixel)) return false;

    const PixelConversion convert(dstFormat, srcFormat);
    const bool applyKey = srcFormat.hasColorKey && kind == Destination::Keyed && dstFormat.alphaBits > 0;
    // Limits the key test to colour bits, so that alpha and unused bits cannot prevent a match.
    const uint32_t dstColourMask = maskOf(dstFormat.redBits, dstFormat.redShift) |
                                   maskOf(dstFormat.greenBits, dstFormat.greenShift) |
                                   maskOf(dstFormat.blueBits, dstFormat.blueShift);
    const uint32_t dstAlphaMask = maskOf(dstFormat.alphaBits, dstFormat.alphaShift);
    // The key takes the same conversion as the pixels and loses the same low bits, so an exact
    // comparison works. Narrowing also makes neighbours match: in 5 bits, red 248 and 255 both
    // become 31. For a palette source the key is a colour, not an index.
    const uint32_t key = convert.colour(srcFormat.colorKey);
    const uint32_t keyAlpha = placeKeyAlpha(srcFormat.keyAlpha, dstFormat);

    const SourceWalk walk(src, srcFormat, srcX, srcY, width, height);
    const int dstBytes = dstFormat.bitsPerPixel / 8;
    const int columns = std::abs(width), rows = std::abs(height);
    const ByteMoves moveBytes(dstFormat, srcFormat);
    const bool byBytes = !palette && moveBytes.usable;
    // Unmirrored rows of 3- or 4-byte pixels into 32-bit pixels take the word-wide moves, which
    // read pixels as little-endian words.
    const bool byRows = std::endian::native == std::endian::little && byBytes && dstBytes == 4 &&
                        walk.pixelStep() == walk.bytes() && walk.bytes() >= 3;
    for (int i = 0; i < rows; ++i) {
        const uint8_t* in = walk.row(i);
        uint8_t* out = destinationRow(dst, dstFormat, dstX, dstY, i);
        if (byRows && walk.bytes() == 4) {
            moveBytes.row32<4>(in, out, columns);
        } else if (byRows) {
            moveBytes.row32<3>(in, out, columns);
        } else {
            for (int j = 0; j < columns; ++j, in += walk.pixelStep(), out += dstBytes) {
                if (byBytes) {
                    moveBytes(in, out, dstBytes);
                    continue;
                }
                const uint32_t raw = readLittleEndian(in, walk.bytes());
                writeLittleEndian(out, convert(palette ? palette[raw] : raw), dstBytes);
            }
        }
        if (!applyKey) continue;
        // Taken afresh because the pixel loop has moved out to the end of the row. This pass reads
        // back the converted pixels and replaces just the alpha bits of those that match.
        out = destinationRow(dst, dstFormat, dstX, dstY, i);
        for (int j = 0; j < columns; ++j, out += dstBytes) {
            const uint32_t pixel = readLittleEndian(out, dstBytes);
            if ((pixel & dstColourMask) == key)
                writeLittleEndian(out, (pixel & ~dstAlphaMask) | keyAlpha, dstBytes);
        }
    }
    return true;
}

}  // namespace

bool Blit_RGBAToRGBA(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                     int width, int height, const sPixelFormat& srcFormat, const void* src) {
    return convertRectangle(dstX, dstY, dstFormat, dst, srcX, srcY, width, height, srcFormat, src, nullptr);
}

bool Blit_PaletteToRGBA(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                        int width, int height, const sPixelFormat& srcFormat, const void* src,
                        const uint32_t* palette) {
    // Null must stop here, because convertRectangle takes a null palette to mean that the source
    // pixels hold their colours directly.
    if (!palette) return false;
    return convertRectangle(dstX, dstY, dstFormat, dst, srcX, srcY, width, height, srcFormat, src, palette);
}

bool Blit_ChannelToAlpha(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                         int width, int height, const sPixelFormat& srcFormat, const void* src,
                         const uint32_t* palette) {
    const bool dstAccepted =
        channelsFit(dstFormat, dstFormat.bitsPerPixel) &&
        (dstFormat.bitsPerPixel == 32 || (dstFormat.bitsPerPixel == 16 && dstFormat.alphaBits == 4));
    // An 8-bit source needs its palette; a 24-bit one is accepted with or without and does not use
    // it.
    const bool srcAccepted = (srcFormat.bitsPerPixel == 8 && palette) || srcFormat.bitsPerPixel == 24;
    if (!dstAccepted || !srcAccepted) return false;

    // The alpha mask also keeps a destination without alpha bits untouched.
    const uint32_t alphaMask = maskOf(dstFormat.alphaBits, dstFormat.alphaShift);
    const int top = dstFormat.alphaShift + dstFormat.alphaBits;
    const SourceWalk walk(src, srcFormat, srcX, srcY, width, height);
    const int dstBytes = dstFormat.bitsPerPixel / 8;
    const int columns = std::abs(width), rows = std::abs(height);
    for (int i = 0; i < rows; ++i) {
        const uint8_t* in = walk.row(i);
        uint8_t* out = destinationRow(dst, dstFormat, dstX, dstY, i);
        for (int j = 0; j < columns; ++j, in += walk.pixelStep(), out += dstBytes) {
            const uint32_t raw = readLittleEndian(in, walk.bytes());
            // Red is taken from the lowest byte whatever shifts the source format names, so a
            // 24-bit source must store red first.
            const uint64_t red = (palette && srcFormat.bitsPerPixel == 8 ? palette[raw] : raw) & 0xFF;
            // Aligned at the top like placeKeyAlpha: red 0xC8 into 4 bits at shift 12 gives
            // 0xC800, masked to 0xC000. An alpha field that ends below bit 8 takes the right shift
            // instead.
            const uint32_t alpha =
                static_cast<uint32_t>(top >= 8 ? red << (top - 8) : red >> (8 - top)) & alphaMask;
            const uint32_t pixel = readLittleEndian(out, dstBytes);
            writeLittleEndian(out, (pixel & ~alphaMask) | alpha, dstBytes);
        }
    }
    return true;
}

}  // namespace QZEngine::Image
