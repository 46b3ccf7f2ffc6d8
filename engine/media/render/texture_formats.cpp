/*
 * Finds a pixel format the device accepts for each kind of texture and render target, and
 * describes formats by channel bits, shifts and bytes per pixel. grChooseTextureFormats tries
 * candidates in order of preference and stores the results in the fmt globals, with
 * grDescribeFormat supplying each record. The grPick functions return references to those globals,
 * so the choice has to be made first, and a later choice changes what earlier references show.
 */
#include <cmath>

#include "engine/media/render/backend.h"

using platform::gpu::Format;
using platform::gpu::FormatUsage;

// fmtRGB, fmtRGBA and fmtRT_RGBA must be found; the other four fall back to a copy of one of them.
sTextureFormat fmtRGB, fmtRGBA, fmtRGB16, fmtRGB12A4, fmtRGB15A1, fmtRT_RGBA, fmtRT_RGB12A4;

namespace {

sTextureFormat record(Format format, int r, int g, int b, int a, int rs, int gs, int bs, int as, int bytes) {
    sTextureFormat f;
    f.format = static_cast<int32_t>(format);
    f.redBits = uint8_t(r), f.greenBits = uint8_t(g), f.blueBits = uint8_t(b), f.alphaBits = uint8_t(a);
    f.redShift = uint8_t(rs), f.greenShift = uint8_t(gs), f.blueShift = uint8_t(bs),
    f.alphaShift = uint8_t(as);
    f.bytesPerPixel = bytes;
    return f;
}

// The first usable choice, or false when there is none.
bool choose(const platform::gpu::Device& device, FormatUsage usage, std::initializer_list<Format> choices,
            sTextureFormat* out) {
    // List order is preference order. If no candidate passes, *out keeps its old value.
    for (Format format : choices) {
        if (!device.CheckFormat(format, usage)) continue;
        *out = grDescribeFormat(format);
        return true;
    }
    return false;
}

}  // namespace

sTextureFormat grDescribeFormat(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
            return record(format, 8, 8, 8, 8, 16, 8, 0, 24, 4);
        case Format::A8B8G8R8:
            return record(format, 8, 8, 8, 8, 0, 8, 16, 24, 4);
        // A three-byte pixel has no room for alpha.
        case Format::R8G8B8:
            return record(format, 8, 8, 8, 0, 16, 8, 0, 24, 3);
        case Format::X8R8G8B8:
            return record(format, 8, 8, 8, 0, 16, 8, 0, 24, 4);
        case Format::X8B8G8R8:
            return record(format, 8, 8, 8, 0, 0, 8, 16, 24, 4);
        case Format::A4R4G4B4:
            // Shifts count from the lowest bit: opaque full red is 0xF << 12 | 0xF << 8 = 0xFF00.
            return record(format, 4, 4, 4, 4, 8, 4, 0, 12, 2);
        case Format::R5G6B5:
            return record(format, 5, 6, 5, 0, 11, 5, 0, 0, 2);
        case Format::X1R5G5B5:
            return record(format, 5, 5, 5, 0, 10, 5, 0, 0, 2);
        case Format::A1R5G5B5:
            return record(format, 5, 5, 5, 1, 10, 5, 0, 15, 2);
        default:
            // An unlisted format yields an empty record, not an error.
            return {};
    }
}

sPixelFormat grMakePixelFormat(const sTextureFormat& format, int pitch) {
    sPixelFormat p;
    p.bitsPerPixel = format.bytesPerPixel * 8;
    p.redBits = format.redBits, p.greenBits = format.greenBits, p.blueBits = format.blueBits;
    p.alphaBits = format.alphaBits;
    p.redShift = format.redShift, p.greenShift = format.greenShift, p.blueShift = format.blueShift;
    // X8R8G8B8 is recorded with shift 24 but no alpha bits, so its alpha shift becomes 0 here.
    p.alphaShift = format.alphaBits ? format.alphaShift : 0;
    p.pitch = pitch;
    return p;
}

bool grChooseTextureFormats(const platform::gpu::Device& device, Format displayFormat) {
    const bool trueColour = displayFormat == Format::X8R8G8B8 || displayFormat == Format::R8G8B8;
    const FormatUsage texture = FormatUsage::Texture, target = FormatUsage::RenderTarget;
    bool ok = true;
    if (trueColour) {
        // &= does not short-circuit, so later choices are still tried and stored after one has
        // failed.
        ok &= choose(device, texture, {Format::A8R8G8B8, Format::A8B8G8R8}, &fmtRGBA);
        ok &= choose(device, texture, {Format::R8G8B8, Format::X8R8G8B8, Format::X8B8G8R8}, &fmtRGB);
        ok &= choose(device, target, {Format::A8R8G8B8, Format::A8B8G8R8}, &fmtRT_RGBA);
    } else {
        ok &= choose(device, texture, {Format::A4R4G4B4}, &fmtRGBA);
        ok &= choose(device, texture, {Format::R5G6B5, Format::X1R5G5B5}, &fmtRGB);
        ok &= choose(device, target, {Format::A4R4G4B4}, &fmtRT_RGBA);
    }
    if (!ok) return false;
    // A fallback may be wider than the name suggests, so pixel size must be read from the record.
    if (!choose(device, texture, {Format::R5G6B5, Format::X1R5G5B5}, &fmtRGB16)) fmtRGB16 = fmtRGB;
    if (!choose(device, texture, {Format::A4R4G4B4}, &fmtRGB12A4)) fmtRGB12A4 = fmtRGBA;
    if (!choose(device, texture, {Format::A1R5G5B5}, &fmtRGB15A1)) fmtRGB15A1 = fmtRGBA;
    if (!choose(device, target, {Format::A4R4G4B4}, &fmtRT_RGB12A4)) fmtRT_RGB12A4 = fmtRT_RGBA;
    return true;
}

const sTextureFormat& grPickTextureFormat(int bytesPerPixel, bool hasAlpha, bool oneBitAlpha,
                                          bool lowQuality) {
    // Full alpha takes precedence over one-bit alpha.
    if (lowQuality || bytesPerPixel == 2) return hasAlpha ? fmtRGB12A4 : oneBitAlpha ? fmtRGB15A1 : fmtRGB16;
    return hasAlpha || oneBitAlpha ? fmtRGBA : fmtRGB;
}

const sTextureFormat& grPickTargetFormat(int bytesPerPixel, bool lowQuality) {
    return lowQuality || bytesPerPixel == 2 ? fmtRT_RGB12A4 : fmtRT_RGBA;
}
