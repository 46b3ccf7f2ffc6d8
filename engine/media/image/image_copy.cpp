// The copy operations of cFileImage: into texture layouts, into alpha bits, and from raw pixels.
#include <cstdlib>

#include "engine/core/log/log.h"
#include "engine/media/image/file_image.h"
#include "engine/media/pixel/blit.h"

namespace {

// A shift counts from the lowest bit of the pixel, so alpha with 8 bits at shift 24 is the top
// byte of 32. The indexed flag and the colour key are not parameters; a caller that needs them
// sets them on the result.
sPixelFormat ChannelFormat(int bitsPerPixel, int pitch, int redBits, int redShift, int greenBits,
                           int greenShift, int blueBits, int blueShift, int alphaBits, int alphaShift) {
    sPixelFormat format;
    format.bitsPerPixel = bitsPerPixel;
    format.redBits = redBits;
    format.greenBits = greenBits;
    format.blueBits = blueBits;
    format.alphaBits = alphaBits;
    format.redShift = redShift;
    format.greenShift = greenShift;
    format.blueShift = blueShift;
    format.alphaShift = alphaShift;
    format.pitch = pitch;
    return format;
}

// The columns (or rows) a copy reads along one axis: a mirrored copy counts back from
// |size| - 1, so it reads [-start, |size| - 1 - start].
bool AxisInside(int start, int size, int extent) {
    // An empty span reads no pixel, so any start passes.
    if (size == 0) return true;
    // With an extent of 64, start -8 and size -56 give first 8 and last 63, which is inside. Start
    // 8 with the same size gives first -8 and is refused: a mirrored copy needs a start of zero or
    // below.
    const long first = size > 0 ? start : -static_cast<long>(start);
    const long last = first + std::labs(size) - 1;
    return first >= 0 && last < extent;
}

}  // namespace

// Describes the image's own storage as a source format, checks the source rectangle, then takes
// the palette or the direct-colour blit by depth. No argument tells how large the destination is,
// so the caller must make sure that the rectangle fits there.
int cFileImage::Blt(int srcX, int srcY, int width, int height, void* dst, int dstX, int dstY,
                    int dstBytesPerPixel, int dstPitch, int redBits, int greenBits, int blueBits,
                    int alphaBits, int redShift, int greenShift, int blueShift, int alphaShift) {
    sPixelFormat source;
    switch (bitsPerPixel_) {
        case 8:
            // For indexed pixels the channel fields describe the 32-bit palette entries, red in
            // the lowest byte, and not the one-byte pixel itself.
            source = ChannelFormat(8, pitch_, 8, 0, 8, 8, 8, 16, 8, 24);
            source.indexed = true;
            if (hasColorKey_) {
                source.hasColorKey = true;
                // The key is held as an index but handed over as a colour without its alpha: a
                // palette entry 0xFF0000FF becomes 0x000000FF.
                source.colorKey = GetPalette()[keyIndex_] & 0x00FFFFFF;
                source.keyAlpha = keyAlpha_;
            }
            break;
        case 24:
            source = ChannelFormat(24, pitch_, 8, 0, 8, 8, 8, 16, 0, 0);
            break;
        case 32:
            source = ChannelFormat(32, pitch_, 8, 0, 8, 8, 8, 16, 8, 24);
            break;
        // Allocate accepts 16-bit images, but no copy handles them; an empty image, whose depth is
        // 0, also ends here.
        default:
            logPrintf("cFileImage: Unsupported format: %d bpp", bitsPerPixel_);
            return 1;
    }
    if (dst == nullptr || !AxisInside(srcX, width, width_) || !AxisInside(srcY, height, height_)) return 1;
    const sPixelFormat destination =
        ChannelFormat(8 * dstBytesPerPixel, dstPitch, redBits, redShift, greenBits, greenShift, blueBits,
                      blueShift, alphaBits, alphaShift);
    const bool copied =
        bitsPerPixel_ == 8
            ? QZEngine::Image::Blit_PaletteToRGBA(dstX, dstY, destination, dst, srcX, srcY, width, height,
                                                  source, pixels_.data(), GetPalette())
            : QZEngine::Image::Blit_RGBAToRGBA(dstX, dstY, destination, dst, srcX, srcY, width, height,
                                               source, pixels_.data());
    return copied ? 0 : 1;
}

// Works like Blt, with the same duty on the caller for the destination, but takes 8- and 24-bit
// images only.
int cFileImage::BltAlpha(int srcX, int srcY, int width, int height, void* dst, int dstX, int dstY,
                         int dstBytesPerPixel, int dstPitch, int alphaBits, int alphaShift) {
    sPixelFormat source;
    switch (bitsPerPixel_) {
        case 8:
            source = ChannelFormat(8, pitch_, 8, 0, 8, 8, 8, 16, 8, 24);
            source.indexed = true;
            break;
        case 24:
            source = ChannelFormat(24, pitch_, 8, 0, 8, 8, 8, 16, 0, 0);
            break;
        case 32:
            logPrintf("cFileImage::BltAlpha not supported from RGBA images");
            return 1;
        default:
            logPrintf("cFileImage: Unsupported format: %d bpp", bitsPerPixel_);
            return 1;
    }
    if (dst == nullptr || !AxisInside(srcX, width, width_) || !AxisInside(srcY, height, height_)) return 1;
    // The colour channels get zero bits, so this format describes nothing but the alpha field.
    const sPixelFormat destination =
        ChannelFormat(8 * dstBytesPerPixel, dstPitch, 0, 0, 0, 0, 0, 0, alphaBits, alphaShift);
    // The palette argument is never null, even for a 24-bit image, because GetPalette falls back
    // to the grey ramp.
    const bool copied = QZEngine::Image::Blit_ChannelToAlpha(dstX, dstY, destination, dst, srcX, srcY, width,
                                                             height, source, pixels_.data(), GetPalette());
    return copied ? 0 : 1;
}

// The old image is dropped before the arguments are checked, so a failed call leaves an empty
// image and not the previous one. The caller vouches that the source holds the rows which the size
// and pitch imply.
int cFileImage::Create(int width, int height, const void* src, int srcBytesPerPixel, int srcPitch,
                       int redBits, int redShift, int greenBits, int greenShift, int blueBits, int blueShift,
                       int alphaBits, int alphaShift) {
    Reset();
    if ((srcBytesPerPixel != 3 && srcBytesPerPixel != 4) || src == nullptr) return 1;
    // Storage takes the absolute size, while the signed width and height go on to the blit, which
    // needs the sign for mirroring. A zero side is refused here.
    if (!Allocate(std::abs(width), std::abs(height), 8 * srcBytesPerPixel)) return 1;
    // The stored layout is fixed whatever order the source has: red, green, blue from the lowest
    // byte, with alpha on top only for 4-byte pixels.
    const sPixelFormat destination = srcBytesPerPixel == 4
                                         ? ChannelFormat(32, pitch_, 8, 0, 8, 8, 8, 16, 8, 24)
                                         : ChannelFormat(24, pitch_, 8, 0, 8, 8, 8, 16, 0, 0);
    const sPixelFormat source = ChannelFormat(8 * srcBytesPerPixel, srcPitch, redBits, redShift, greenBits,
                                              greenShift, blueBits, blueShift, alphaBits, alphaShift);
    if (QZEngine::Image::Blit_RGBAToRGBA(0, 0, destination, pixels_.data(), 0, 0, width, height, source,
                                         src)) {
        return 0;
    }
    Reset();
    return 1;
}
