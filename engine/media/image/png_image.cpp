/*
 * Decodes PNG data into the image's 8-bit pixel buffer, queries a file's size and writes RGB or
 * RGBA pixels out again. Loading splits the data into chunks, checks that there is enough of it,
 * allocates, decodes and then takes palette and transparency from the chunks. One fault string
 * carries the first failure past the remaining steps to a common exit. Writing goes through
 * libpng, whose errors leave by a long jump to the setjmp in save.
 */
#include "engine/media/image/png_image.h"

#include <png.h>
#include <stb_image.h>

#include <csetjmp>
#include <cstring>
#include <ostream>

#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/media/image/png_chunks.h"
#include "engine/media/image/png_pixels.h"

namespace {

constexpr size_t kInfoBytes = 2048;

// The stream is the pointer that save gave to png_set_write_fn. png_error does not return, so a
// failed write ends save by way of LogError.
void WriteToStream(png_structp png, png_bytep data, png_size_t count) {
    auto* stream = static_cast<std::ostream*>(png_get_io_ptr(png));
    if (!stream->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count))) {
        png_error(png, "Write error");
    }
}

// libpng's own messages go to the text log instead of the standard error stream.
void LogError(png_structp png, png_const_charp message) {
    logPrintf("libpng: %s", message);
    // libpng requires that an error handler does not return; this jump lands at the setjmp in
    // save, which then returns 1.
    png_longjmp(png, 1);
}

void LogWarning(png_structp, png_const_charp message) {
    logPrintf("libpng warning: %s", message);
}

// Frees libpng's structures on each return from save, including the one after a long jump; info is
// still null when its creation failed.
struct WriteGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteGuard() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// A grey level of the file's bit depth widened to 8 bits, as the pixels are.
uint8_t GreyTo8Bits(unsigned grey, int bitDepth) {
    if (bitDepth == 16) return static_cast<uint8_t>(grey >> 8);
    if (bitDepth >= 8) return static_cast<uint8_t>(grey);
    const unsigned maximum = (1u << bitDepth) - 1;
    // The same scaling as the decoder's, so that a key level matches its pixels: 2-bit level 2
    // becomes 2 * 255 / 3 = 170.
    return static_cast<uint8_t>((grey & maximum) * 255 / maximum);
}

}  // namespace

cPNGImage::~cPNGImage() {
    Reset();
}

int cPNGImage::LoadFromMemory(const void* data, int size) {
    Reset();
    if (data == nullptr || size <= 0) return 1;
    PngChunks chunks;
    const char* fault = ReadPngChunks(static_cast<const uint8_t*>(data), static_cast<size_t>(size), chunks);
    const PngHeader& header = chunks.header;
    if (fault == nullptr && !PngDataMayFill(chunks)) fault = "not enough image data";
    // The decoder works in room beyond the rows, reserved first so that neither resize moves them.
    if (fault == nullptr) pixels_.reserve(PngDecodeBytes(header));
    // The decoder writes every pixel, or the image is reset.
    if (fault == nullptr && !Allocate(header.width, header.height, 8 * PngChannels(header.colour), false))
        fault = "image too large";
    if (fault == nullptr) {
        // An RGB image of 100 by 50 with 8-bit samples and no interlacing needs (300 + 1) * 50 =
        // 15050 bytes here, one filter byte per row; the second resize cuts the buffer back to the
        // rows alone.
        pixels_.resize(PngDecodeBytes(header));
        fault = DecodePngPixels(chunks, pixels_.data());
        pixels_.resize(static_cast<size_t>(pitch_) * height_);
    }
    if (fault != nullptr) {
        logPrintf("PNG: %s", fault);
        Reset();
        return 1;
    }

    if (header.colour == PngColour::Grey) {
        flags_ |= kImageIndexed;
        if (chunks.transparentGrey >= 0) {
            // Pixels of the transparent grey level are fully transparent.
            hasColorKey_ = true;
            keyIndex_ = GreyTo8Bits(static_cast<unsigned>(chunks.transparentGrey), header.bitDepth);
            keyAlpha_ = 0;
            flags_ |= kImageTransparency;
        }
    } else if (header.colour == PngColour::Palette) {
        std::vector<uint32_t> entries(chunks.palette.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const PngRgb& colour = chunks.palette[i];
            // The alpha list may be shorter than the palette; entries beyond its end are opaque.
            const uint8_t alpha = i < chunks.alphas.size() ? chunks.alphas[i] : 255;
            entries[i] = imgPaletteEntry(colour.red, colour.green, colour.blue, alpha);
        }
        if (!chunks.alphas.empty()) flags_ |= kImageTransparency;
        SetPalette(std::move(entries));
    } else if (chunks.transparentRgb) {
        // No copy keys direct-colour pixels: the flags only say that the file is transparent.
        hasColorKey_ = true;
        flags_ |= kImageTransparency;
    }
    return 0;
}

// Returns 1 on success and 0 on failure, the reverse of LoadFromMemory; a failure leaves width_
// and height_ as they were.
int cPNGImage::ReadInfo(const char* path) {
    cFileManager* files = cFileManagerImpl::GetInstance();
    cFileBase* file = files->Open(path, kFileRead);
    if (file == nullptr) return 0;
    uint8_t start[kInfoBytes];
    const size_t read = file->Read(start, sizeof start);
    files->Close(file);
    if (read == 0) return 0;
    int width = 0, height = 0, components = 0;
    if (!stbi_info_from_memory(start, static_cast<int>(read), &width, &height, &components)) return 0;
    width_ = width;
    height_ = height;
    return 1;
}

int cPNGImage::save(std::ostream& stream) {
    if ((flags_ & kImageIndexed) || !palette_.empty() || (bitsPerPixel_ != 24 && bitsPerPixel_ != 32)) {
        logPrintf("cPNGImage::save: only RGB output supported!");
        return -1;
    }
    WriteGuard guard;
    guard.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LogError, LogWarning);
    if (guard.png == nullptr) return 1;
    guard.info = png_create_info_struct(guard.png);
    if (guard.info == nullptr) return 1;
    // Built before setjmp, so that a long jump does not skip its destructor. The pointers lead
    // into pixels_, which must not be resized until writing ends.
    std::vector<png_bytep> rows(height_);
    for (int i = 0; i < height_; ++i) rows[i] = pixels_.data() + static_cast<size_t>(i) * pitch_;
    if (setjmp(png_jmpbuf(guard.png))) return 1;
    png_set_write_fn(guard.png, &stream, WriteToStream, nullptr);
    png_set_IHDR(guard.png, guard.info, width_, height_, 8,
                 bitsPerPixel_ == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(guard.png, guard.info);
    png_write_image(guard.png, rows.data());
    png_write_end(guard.png, nullptr);
    return 0;
}
