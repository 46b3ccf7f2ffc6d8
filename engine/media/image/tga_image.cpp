/*
 * Reads uncompressed TGA data into the image's pixel buffer and writes 24- and 32-bit images back
 * to a file. Loading checks the header fields first, then that the colour map and the pixels fit
 * in the data, and only then allocates. Rows end up top first and direct colours red first,
 * whatever the file's row order. Saving hands the same buffer to the Libtga module and reports
 * success only after the file is closed.
 */
#include "engine/media/image/tga_image.h"

#include <cstring>

#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/platform/system/native_path.h"
#include "libs/private/tga/tga.h"

namespace {

enum : uint8_t { kTypeColourMapped = 1, kTypeTrueColour = 2, kTypeGrey = 3 };
constexpr uint8_t kTopToBottom = 0x20;

// Low byte first, read byte by byte so that neither alignment nor the machine's byte order
// matters: 0x2C, 0x01 gives 300.
uint16_t Little16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

bool DepthFitsType(uint8_t type, int depth) {
    switch (type) {
        case kTypeColourMapped:
        case kTypeGrey:
            return depth == 8;
        case kTypeTrueColour:
            return depth == 16 || depth == 24 || depth == 32;
        default:
            return false;  // run-length types 9 to 11 and unknown ones
    }
}

}  // namespace

cTGAImage::~cTGAImage() {
    Reset();
}

int cTGAImage::LoadFromMemory(const void* data, int size) {
    Reset();
    // The fixed header offsets read below, up to byte 17, rely on this check.
    if (data == nullptr || size < kLibtgaHeaderSize) return 1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t available = static_cast<size_t>(size);
    const uint8_t idLength = bytes[0];
    const uint8_t colourMapType = bytes[1];
    const uint8_t imageType = bytes[2];
    const uint16_t mapFirst = Little16(bytes + 3);
    const uint16_t mapLength = Little16(bytes + 5);
    const uint8_t mapEntrySize = bytes[7];
    const int width = Little16(bytes + 12);
    const int height = Little16(bytes + 14);
    const int depth = bytes[16];
    const uint8_t descriptor = bytes[17];

    if (colourMapType > 1 || !DepthFitsType(imageType, depth)) return 1;
    // Colour-mapped pixels are indices, which have no colours without a map.
    if (imageType == kTypeColourMapped && colourMapType == 0) return 1;
    // Colour maps of this decoder start at entry 0 and hold 24-bit entries.
    if (colourMapType == 1 && (mapFirst != 0 || mapEntrySize != 24)) return 1;

    size_t offset = kLibtgaHeaderSize + idLength;  // the image ID is skipped
    std::vector<uint32_t> palette;
    if (colourMapType == 1) {
        if (offset + size_t{3} * mapLength > available) return 1;
        palette.reserve(mapLength);
        for (int i = 0; i < mapLength; ++i) {
            const uint8_t* entry = bytes + offset + 3 * i;
            // The file's blue, green, red order becomes red, green, blue.
            palette.push_back(imgPaletteEntry(entry[2], entry[1], entry[0], 255));
        }
        // This also steps over a map that comes with a grey or true-colour image, so that offset
        // reaches the pixels in each case.
        offset += size_t{3} * mapLength;
    }
    // A header may claim far more pixels than the file holds: nothing is allocated for them.
    const size_t pixelBytes = static_cast<size_t>(width) * (depth / 8) * height;
    // Bytes after the pixels are allowed and ignored. A 300 by 200 image of 24 bits needs 900 *
    // 200 = 180000 bytes from offset on.
    if (offset + pixelBytes > available) return 1;
    // Every row is copied from the file below.
    if (!Allocate(width, height, depth, false)) return 1;
    if (colourMapType == 1) {
        flags_ |= kImageIndexed;
        SetPalette(std::move(palette));
    }
    const uint8_t* rows = bytes + offset;
    for (int i = 0; i < height_; ++i) {
        // Without the top-to-bottom bit the file stores the bottom row first.
        const int fileRow = (descriptor & kTopToBottom) ? i : height_ - 1 - i;
        // Rows in the file are packed, so this copy relies on pitch_ being width * depth / 8; a
        // padded pitch would shift the rows and read past the size checked above. In a
        // bottom-first file of 200 rows, row 0 comes from file row 199.
        std::memcpy(pixels_.data() + static_cast<size_t>(i) * pitch_,
                    rows + static_cast<size_t>(fileRow) * pitch_, pitch_);
    }
    // The file stores blue first; 8-bit and 16-bit pixels are left as they are.
    if (bitsPerPixel_ == 24 || bitsPerPixel_ == 32)
        LibtgaSwapRedBlue(pixels_.data(), pixels_.size(), bitsPerPixel_ / 8);
    return 0;
}

// Reads only as far as the height field and checks neither type nor depth, so a size returned here
// does not mean that LoadFromMemory accepts the file. Returns 1 on success, 0 on failure.
int cTGAImage::ReadInfo(const char* path) {
    cFileManager* files = cFileManagerImpl::GetInstance();
    cFileBase* file = files->Open(path, kFileRead);
    if (file == nullptr) return 0;
    uint8_t header[16];
    const bool complete = file->Read(header, sizeof header) == sizeof header;
    files->Close(file);
    if (!complete) return 0;
    width_ = Little16(header + 12);
    height_ = Little16(header + 14);
    return 1;
}

int cTGAImage::save(const char* path) {
    if (bitsPerPixel_ != 24 && bitsPerPixel_ != 32) return -1;
    LibtgaFile* file = LibtgaOpenFile(path, "wb");
    if (file == nullptr) {
        logPrintf("cTGAImage::save cannot write to file %s", platform::NativePath(path).c_str());
        return 1;
    }
    LibtgaHeader& header = file->header;
    header.imageType = kTypeTrueColour;
    header.width = static_cast<uint16_t>(width_);
    header.height = static_cast<uint16_t>(height_);
    header.pixelDepth = static_cast<uint8_t>(bitsPerPixel_);
    header.alphaBits = bitsPerPixel_ == 32 ? 8 : 0;
    // The rows of pixels_ are already top first, so the header must say so or readers would show
    // the image upside down.
    header.topToBottom = 1;
    LibtgaData data;
    data.pixels = pixels_.data();
    data.flags = LIBTGA_IMAGE_DATA | LIBTGA_RGB;
    const int written = LibtgaWriteImage(file, &data);
    // Closing puts the file in place only when every byte reached it.
    const int closed = LibtgaCloseFile(file);
    return written == LIBTGA_OK && closed == LIBTGA_OK ? 0 : 1;
}
