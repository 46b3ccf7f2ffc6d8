/*
 * Writes a TGA file in parts through the file's stream: image ID, colour map, pixel rows and
 * header, each put at its own position by a seek. LibtgaWriteImage runs the parts that the data
 * flags ask for and writes the header last, because the steps before it settle its image and
 * colour map types. The header in memory gives the sizes and positions, so its fields have to be
 * right before rows are written. Each part leaves its result in file->lastError.
 */
#include <cstring>
#include <vector>

#include "engine/platform/system/file.h"
#include "libs/private/tga/tga.h"

namespace {

constexpr const char* kSource = "libs/private/tga/tgawrite";
constexpr int kMaxPacket = 128;

#define TGA_FAIL(file, code) LibtgaReport((file), kSource, __LINE__, (code))

bool SeekTo(LibtgaFile* file, uint64_t position) {
    const bool reached = file->stream->Seek(position) && file->stream->Tell() == position;
    file->offset = file->stream->Tell();
    return reached;
}

bool WriteBytes(LibtgaFile* file, const void* bytes, size_t count) {
    const bool written = file->stream->Write(bytes, count) == count;
    file->offset = file->stream->Tell();
    return written;
}

size_t ColourMapBytes(const LibtgaHeader& header) {
    if (header.colorMapType == 0) return 0;
    return static_cast<size_t>(header.colorMapLength) * header.colorMapEntrySize / 8;
}

bool SwapsPixels(int depth, uint32_t flags) {
    // TGA stores blue first, so red-first data is swapped, but only at 24 and 32 bits, where red
    // and blue are whole bytes.
    return (flags & LIBTGA_RGB) && (depth == 24 || depth == 32);
}

void PutLittle16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Collects the packets of one row and writes them at once.
class PacketWriter {
public:
    PacketWriter(const uint8_t* row, int bytesPerPixel) : row_(row), bpp_(bytesPerPixel) {}
    // A count byte with the top bit set, then the one pixel to repeat. Counts of 1 to 128 give 128
    // to 255, so 3 equal pixels give 130 and the pixel.
    void Run(int first, int count) {
        out_.push_back(static_cast<uint8_t>(128 + count - 1));
        Append(first, 1);
    }
    // A count byte without the top bit, then all the pixels: 3 pixels give 2 and the three. A
    // count above 128 would spill into the range of the runs.
    void Raw(int first, int count) {
        out_.push_back(static_cast<uint8_t>(count - 1));
        Append(first, count);
    }
    const std::vector<uint8_t>& Bytes() const { return out_; }

private:
    void Append(int first, int count) {
        const uint8_t* from = row_ + static_cast<size_t>(first) * bpp_;
        out_.insert(out_.end(), from, from + static_cast<size_t>(count) * bpp_);
    }
    const uint8_t* row_;
    int bpp_;
    std::vector<uint8_t> out_;
};

}  // namespace

int LibtgaWriteId(LibtgaFile* file, const LibtgaData* data) {
    if (!SeekTo(file, kLibtgaHeaderSize)) {
        TGA_FAIL(file, LIBTGA_SEEK_FAILED);
    } else if (!WriteBytes(file, data->id, file->header.idLength)) {
        TGA_FAIL(file, LIBTGA_WRITE_FAILED);
    } else {
        file->lastError = LIBTGA_OK;
    }
    return file->lastError;
}

int LibtgaWriteColourMap(LibtgaFile* file, const LibtgaData* data) {
    const LibtgaHeader& header = file->header;
    const size_t bytes = static_cast<size_t>(header.colorMapLength) * header.colorMapEntrySize / 8;
    // The caller's colour map stays as it is: entries are swapped in a copy.
    std::vector<uint8_t> entries(data->colorMap, data->colorMap + bytes);
    const int entrySize = header.colorMapEntrySize;
    if (SwapsPixels(entrySize, data->flags)) LibtgaSwapRedBlue(entries.data(), bytes, entrySize / 8);
    if (!SeekTo(file, kLibtgaHeaderSize + header.idLength)) {
        TGA_FAIL(file, LIBTGA_SEEK_FAILED);
    } else if (!WriteBytes(file, entries.data(), bytes)) {
        TGA_FAIL(file, LIBTGA_WRITE_FAILED);
    } else {
        file->lastError = LIBTGA_OK;
    }
    return file->lastError;
}

// Packs one row on its own, so no packet crosses into the next row. start and count describe the
// pending packet and run tells its kind; it is emitted when the next pixel does not fit it, when
// it is full or at the row's end. Pixels A B B C become the bytes 0 A 129 B 0 C.
bool LibtgaEncodeRow(LibtgaFile* file, const uint8_t* row, int width, int bytesPerPixel) {
    PacketWriter packets(row, bytesPerPixel);
    auto same = [&](int a, int b) {
        return std::memcmp(row + static_cast<size_t>(a) * bytesPerPixel,
                           row + static_cast<size_t>(b) * bytesPerPixel, bytesPerPixel) == 0;
    };
    int start = 0;
    int count = width > 0 ? 1 : 0;
    bool run = false;
    for (int p = 1; p < width; ++p) {
        // A full packet closes before pixel p is compared, so p starts afresh even if it equals
        // its predecessor: 130 equal pixels become runs of 128 and 2.
        if (count == kMaxPacket) {
            run ? packets.Run(start, count) : packets.Raw(start, count);
            start = p;
            count = 1;
            run = false;
        } else if (same(p, p - 1)) {
            if (!run && count > 1) {
                // The pending raw packet ends before the predecessor, which starts the run.
                packets.Raw(start, count - 1);
                start = p - 1;
                count = 1;
            }
            run = true;
            ++count;
        } else if (run) {
            packets.Run(start, count);
            start = p;
            count = 1;
            run = false;
        } else {
            ++count;
        }
    }
    if (count > 0) run ? packets.Run(start, count) : packets.Raw(start, count);
    return WriteBytes(file, packets.Bytes().data(), packets.Bytes().size());
}

// pixels points at row 0 of the whole image, not at firstRow. Returns the number of rows written
// in full; fewer than rowCount means a failure, with the code in file->lastError.
size_t LibtgaWriteRows(LibtgaFile* file, const uint8_t* pixels, size_t firstRow, size_t rowCount,
                       uint32_t flags) {
    LibtgaHeader& header = file->header;
    const int depth = header.pixelDepth;
    const int bytesPerPixel = depth / 8;
    const size_t rowSize = static_cast<size_t>(depth) * header.width / 8;
    const uint64_t start = kLibtgaHeaderSize + header.idLength + ColourMapBytes(header) + firstRow * rowSize;
    if (!SeekTo(file, start)) {
        TGA_FAIL(file, LIBTGA_SEEK_FAILED);
        return 0;
    }
    const bool encode = (flags & LIBTGA_RLE_ENCODE) && bytesPerPixel > 0;
    // Marks the type as run-length encoded, 2 becoming 10; a repeated call changes nothing more.
    // The stored header shows it only once LibtgaWriteHeader runs afterwards.
    if (encode) header.imageType |= 8;
    const bool swap = SwapsPixels(depth, flags);
    // Rows are swapped in a scratch copy so that the caller's pixels stay as they are.
    std::vector<uint8_t> scratch(swap ? rowSize : 0);
    size_t written = 0;
    for (; written < rowCount; ++written) {
        const uint8_t* row = pixels + (firstRow + written) * rowSize;
        if (swap) {
            std::memcpy(scratch.data(), row, rowSize);
            LibtgaSwapRedBlue(scratch.data(), rowSize, bytesPerPixel);
            row = scratch.data();
        }
        const bool ok =
            encode ? LibtgaEncodeRow(file, row, header.width, bytesPerPixel) : WriteBytes(file, row, rowSize);
        if (!ok) break;
    }
    if (written < rowCount) {
        TGA_FAIL(file, LIBTGA_WRITE_FAILED);
    } else {
        file->lastError = LIBTGA_OK;
    }
    return written;
}

int LibtgaWriteHeader(LibtgaFile* file) {
    const LibtgaHeader& h = file->header;
    uint8_t bytes[kLibtgaHeaderSize] = {};
    bytes[0] = h.idLength;
    bytes[1] = h.colorMapType ? 1 : 0;
    bytes[2] = h.imageType;
    if (h.colorMapType) {
        PutLittle16(bytes + 3, h.colorMapFirstEntry);
        PutLittle16(bytes + 5, h.colorMapLength);
        bytes[7] = h.colorMapEntrySize;
    }
    PutLittle16(bytes + 8, h.xOrigin);
    PutLittle16(bytes + 10, h.yOrigin);
    PutLittle16(bytes + 12, h.width);
    PutLittle16(bytes + 14, h.height);
    bytes[16] = h.pixelDepth;
    // alphaBits has the low four bits and must stay below 16, or it would run into the order
    // flags. 8 alpha bits with rows from top to bottom give 8 + 32 = 40.
    bytes[17] = static_cast<uint8_t>(h.alphaBits | (h.rightToLeft ? 16 : 0) | (h.topToBottom ? 32 : 0));
    if (!SeekTo(file, 0)) {
        TGA_FAIL(file, LIBTGA_SEEK_FAILED);
    } else if (!WriteBytes(file, bytes, sizeof bytes)) {
        TGA_FAIL(file, LIBTGA_WRITE_FAILED);
    } else {
        file->lastError = LIBTGA_OK;
    }
    return file->lastError;
}

int LibtgaWriteImage(LibtgaFile* file, const LibtgaData* data) {
    if (file == nullptr || data == nullptr) return LIBTGA_ERROR;
    LibtgaHeader& header = file->header;
    // A later step's success must not hide an earlier failure: the first error is the answer.
    int firstError = LIBTGA_OK;
    auto keep = [&](int code) {
        if (firstError == LIBTGA_OK) firstError = code;
    };
    if ((data->flags & LIBTGA_IMAGE_ID) && header.idLength != 0 && data->id != nullptr) {
        keep(LibtgaWriteId(file, data));
    }
    if (data->flags & LIBTGA_IMAGE_DATA) {
        if ((data->flags & LIBTGA_COLOR_MAP) && data->colorMap != nullptr) {
            header.colorMapType = 1;
            // 1 is the plain colour-mapped type. LibtgaWriteRows turns it into 9 when it encodes,
            // so it has to be set before the rows.
            header.imageType = 1;
            keep(LibtgaWriteColourMap(file, data));
        } else {
            // LibtgaWriteRows adds the map's bytes to the start position unless this is 0, so it
            // is cleared before that call.
            header.colorMapType = 0;
        }
        const size_t rows = LibtgaWriteRows(file, data->pixels, 0, header.height, data->flags);
        if (rows < header.height) {
            keep(file->lastError != LIBTGA_OK ? file->lastError : LIBTGA_WRITE_FAILED);
            TGA_FAIL(file, file->lastError != LIBTGA_OK ? file->lastError : LIBTGA_WRITE_FAILED);
            // Type 0 stands for no image data, so the header written next does not promise rows
            // that are incomplete.
            header.imageType = 0;
        }
    }
    keep(LibtgaWriteHeader(file));
    // The header step has just set lastError to its own result, so the first error is put back.
    file->lastError = firstError;
    return firstError;
}
