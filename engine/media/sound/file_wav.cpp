/*
 * Walks the chunks of a WAVE file up to "data", keeping the format and the place and size of the
 * samples. Parse must succeed before Rewind and TakeFromSource are of use, since they rely on the
 * offset it stores.
 */
#include "engine/media/sound/file_wav.h"

#include <cstring>

#include "engine/core/fs/file_base.h"
#include "engine/core/log/log.h"

namespace {

uint32_t Le32(const uint8_t* p) {
    // The top byte is widened to unsigned first, as shifting a set high bit into a signed int
    // would overflow.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// RIFF chunks are word aligned: an odd-sized chunk is followed by one pad byte.
int64_t Padded(uint32_t size) {
    return static_cast<int64_t>(size) + (size & 1);
}

}  // namespace

bool CFileWAV::Parse() {
    uint8_t riff[12];
    if (file_->Read(riff, 12) != 12 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    // The RIFF size counts the bytes after its own 8-byte header.
    const int64_t riffEnd = static_cast<int64_t>(Le32(riff + 4)) + 8;

    // Covers the 8-byte chunk header and the 16 format bytes that are used, so the format chunk
    // has to come directly after the RIFF header.
    uint8_t format[24];
    if (file_->Read(format, 24) != 24) return false;
    const uint32_t formatSize = Le32(format + 4);
    if (std::memcmp(format, "fmt", 3) != 0 || formatSize < 16) return false;
    waveFormat.formatTag = Le16(format + 8);
    waveFormat.channels = Le16(format + 10);
    waveFormat.samplesPerSec = Le32(format + 12);
    waveFormat.avgBytesPerSec = Le32(format + 16);
    waveFormat.blockAlign = Le16(format + 20);
    waveFormat.bitsPerSample = Le16(format + 22);
    if (waveFormat.formatTag != platform::audio::kFormatPcm) return false;
    // Passes over any extension of the format: a size of 18 skips 2 bytes, a size of 16 none.
    if (!file_->Skip(Padded(formatSize) - 16)) return false;

    const auto fileSize = static_cast<int64_t>(file_->GetSize());
    // Other chunks before "data" are skipped together with their padding. Reaching the RIFF end
    // without finding it refuses the file.
    while (static_cast<int64_t>(file_->Tell()) < riffEnd) {
        uint8_t header[8];
        if (file_->Read(header, 8) != 8) return false;
        const uint32_t size = Le32(header + 4);
        if (std::memcmp(header, "data", 4) == 0) {
            dataOffset_ = static_cast<int64_t>(file_->Tell());
            // A size beyond the end of the file would make callers reserve memory for data that is not there.
            const int64_t present = fileSize > dataOffset_ ? fileSize - dataOffset_ : 0;
            // A chunk that claims 1000 bytes with 600 left in the file gets a size of 600.
            dataSize = static_cast<uint32_t>(std::min<int64_t>(size, present));
            if (dataSize < size) logPrintf("CFileWAV: data chunk of %u bytes holds only %u", size, dataSize);
            return true;
        }
        if (!file_->Skip(Padded(size))) return false;
    }
    return false;
}

void CFileWAV::Rewind() {
    if (file_) file_->Seek(static_cast<uint64_t>(dataOffset_));
    readPosition = 0;
}

uint32_t CFileWAV::TakeFromSource(uint8_t* buffer, uint32_t count) {
    return file_ ? static_cast<uint32_t>(file_->Read(buffer, count)) : 0;
}
