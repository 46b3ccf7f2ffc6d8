#pragma once
// Libtga: a small C-style module that writes TGA files: an optional image ID, an optional
// colour map, the pixel rows (raw or run-length encoded) and, last, the 18-byte header.
// Every failure is printed to standard error as "Libtga:<source>:<line>: <text>", passed to
// the file's error callback and kept as the file's last error.
//
// The stream is a platform file: a file opened for writing replaces the named one only when
// LibtgaCloseFile succeeds, so a failed write never leaves a cut file behind.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class File;
}

// Error codes (LibtgaErrorText reads the low 8 bits).
enum : int {
    LIBTGA_OK = 0,
    LIBTGA_ERROR = 1,
    LIBTGA_OUT_OF_MEMORY = 2,
    LIBTGA_OPEN_FAILED = 3,
    LIBTGA_SEEK_FAILED = 4,
    LIBTGA_READ_FAILED = 5,
    LIBTGA_WRITE_FAILED = 6,
    LIBTGA_UNKNOWN_SUB_FORMAT = 7,
};

// LibtgaData flags.
enum : uint32_t {
    LIBTGA_IMAGE_ID = 0x1,
    LIBTGA_IMAGE_DATA = 0x4,
    LIBTGA_COLOR_MAP = 0x8,
    LIBTGA_RLE_ENCODE = 0x10,
    LIBTGA_RGB = 0x20,  // swap red and blue of 24- and 32-bit pixels and colour-map entries
};

constexpr int kLibtgaHeaderSize = 18;

struct LibtgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t colorMapFirstEntry = 0;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;  // bits
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelDepth = 0;  // bits
    uint8_t alphaBits = 0;
    uint8_t rightToLeft = 0;
    uint8_t topToBottom = 0;
};

struct LibtgaFile;
using LibtgaErrorCallback = void (*)(LibtgaFile* file, int code);

struct LibtgaFile {
    std::unique_ptr<platform::File> stream;
    uint64_t offset = 0;  // re-read after every seek and write
    int lastError = LIBTGA_OK;
    LibtgaHeader header;
    LibtgaErrorCallback errorCallback = nullptr;
};

struct LibtgaData {
    const uint8_t* id = nullptr;        // header.idLength bytes
    const uint8_t* colorMap = nullptr;  // colour-map length x entry size / 8 bytes
    const uint8_t* pixels = nullptr;    // height rows of width x depth / 8 bytes
    uint32_t flags = 0;
};

// Mode as for fopen ("wb", "rb", "r+b", "ab"). Null after printing the failure.
LibtgaFile* LibtgaOpenFile(const char* path, const char* mode);
// Closes the stream and frees the record (null is ignored). For a file opened for writing the
// answer is LIBTGA_WRITE_FAILED, with the line printed, when the file could not be put in place.
int LibtgaCloseFile(LibtgaFile* file);

// Writes the ID, colour map and pixels that the flags ask for, then the header; answers the
// first error met (0 when every step succeeded).
int LibtgaWriteImage(LibtgaFile* file, const LibtgaData* data);
int LibtgaWriteId(LibtgaFile* file, const LibtgaData* data);
int LibtgaWriteColourMap(LibtgaFile* file, const LibtgaData* data);
// Answers the number of rows written.
size_t LibtgaWriteRows(LibtgaFile* file, const uint8_t* pixels, size_t firstRow, size_t rowCount,
                       uint32_t flags);
// Writes one row of width pixels as run-length packets; false when the write failed.
bool LibtgaEncodeRow(LibtgaFile* file, const uint8_t* row, int width, int bytesPerPixel);
int LibtgaWriteHeader(LibtgaFile* file);

// Swaps the bytes at k and k + 2 for k = 0, step, 2 x step, ... while k is below length.
void LibtgaSwapRedBlue(uint8_t* bytes, size_t length, size_t step);
const char* LibtgaErrorText(int code);

// Reports a failure (code != 0: printed, passed to the callback) or a success, and keeps the
// code as the file's last error. The file may be null (then only the line is printed).
void LibtgaReport(LibtgaFile* file, const char* source, int line, int code);
