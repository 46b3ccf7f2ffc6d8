#include "engine/media/image/png_image.h"

#include <png.h>
#include <stb_image.h>

#include <csetjmp>
#include <cstring>
#include <ostream>

#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"

namespace {

constexpr int kSignatureBytes = 8;
constexpr size_t kInfoBytes = 2048;

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->position) png_error(png, "Read error");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

void WriteToStream(png_structp png, png_bytep data, png_size_t count) {
    auto* stream = static_cast<std::ostream*>(png_get_io_ptr(png));
    if (!stream->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count))) {
        png_error(png, "Write error");
    }
}

// libpng's own messages go to the text log instead of the standard error stream.
void LogError(png_structp png, png_const_charp message) {
    logPrintf("libpng: %s", message);
    png_longjmp(png, 1);
}

void LogWarning(png_structp, png_const_charp message) {
    logPrintf("libpng warning: %s", message);
}

// Read structures destroyed on every way out of the decoder.
struct ReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadGuard() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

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
    return static_cast<uint8_t>((grey & maximum) * 255 / maximum);
}

}  // namespace

cPNGImage::~cPNGImage() {
    Reset();
}

int cPNGImage::LoadFromMemory(const void* data, int size) {
    Reset();
    if (data == nullptr || size < kSignatureBytes) return 1;
    if (png_sig_cmp(static_cast<png_const_bytep>(data), 0, kSignatureBytes) != 0) return 1;

    ReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LogError, LogWarning);
    if (guard.png == nullptr) return 1;
    guard.info = png_create_info_struct(guard.png);
    if (guard.info == nullptr) return 1;
    MemoryReader reader{static_cast<const uint8_t*>(data), static_cast<size_t>(size), 0};
    std::vector<png_bytep> rows;
    // Nothing with a destructor that must run may be created between here and the reads:
    // libpng errors come back here through longjmp.
    if (setjmp(png_jmpbuf(guard.png))) {
        Reset();
        return 1;
    }
    png_set_read_fn(guard.png, &reader, ReadFromMemory);
    png_set_user_limits(guard.png, kMaxImageSide, kMaxImageSide);
    // Only the header, palette, transparency and image data are used. libpng sizes the buffer of
    // any other chunk from the length in the file and only warns when that is too large, so such
    // chunks are skipped unread.
    png_set_keep_unknown_chunks(guard.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(guard.png, guard.info);

    const int colourType = png_get_color_type(guard.png, guard.info);
    const int bitDepth = png_get_bit_depth(guard.png, guard.info);
    png_set_strip_16(guard.png);
    png_set_packing(guard.png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(guard.png);
    png_set_interlace_handling(guard.png);
    png_read_update_info(guard.png, guard.info);

    const int width = static_cast<int>(png_get_image_width(guard.png, guard.info));
    const int height = static_cast<int>(png_get_image_height(guard.png, guard.info));
    const int channels = png_get_channels(guard.png, guard.info);
    if (!Allocate(width, height, 8 * channels)) return 1;
    if (png_get_rowbytes(guard.png, guard.info) != static_cast<size_t>(pitch_)) {
        Reset();
        return 1;
    }

    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p transparent = nullptr;
    const bool hasTrns = png_get_tRNS(guard.png, guard.info, &alphas, &alphaCount, &transparent) != 0;
    if (colourType == PNG_COLOR_TYPE_GRAY) {
        flags_ |= kImageIndexed;
        if (hasTrns && transparent != nullptr) {
            // Pixels of the transparent grey level are fully transparent.
            hasColorKey_ = true;
            keyIndex_ = GreyTo8Bits(transparent->gray, bitDepth);
            keyAlpha_ = 0;
            flags_ |= kImageTransparency;
        }
    } else if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int colourCount = 0;
        if (png_get_PLTE(guard.png, guard.info, &colours, &colourCount) != 0) {
            std::vector<uint32_t> entries(colourCount);
            for (int i = 0; i < colourCount; ++i) {
                entries[i] = imgPaletteEntry(colours[i].red, colours[i].green, colours[i].blue, 255);
            }
            if (hasTrns && alphas != nullptr && alphaCount > 0) {
                for (int i = 0; i < alphaCount && i < colourCount; ++i) {
                    entries[i] = (entries[i] & 0x00FFFFFF) | uint32_t{alphas[i]} << 24;
                }
                flags_ |= kImageTransparency;
            }
            SetPalette(std::move(entries));
        }
    } else if (colourType == PNG_COLOR_TYPE_RGB && hasTrns) {
        // No copy keys direct-colour pixels: the flags only say that the file is transparent.
        hasColorKey_ = true;
        flags_ |= kImageTransparency;
    }

    rows.resize(height_);
    for (int i = 0; i < height_; ++i) rows[i] = pixels_.data() + static_cast<size_t>(i) * pitch_;
    png_read_image(guard.png, rows.data());
    png_read_end(guard.png, nullptr);
    return 0;
}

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
