/*
 * Picks a reader by extension and runs the steps common to the formats: Open closes the previous
 * file, lets the subclass parse the header and rewinds, and Read then pulls PCM through
 * TakeFromSource.
 */
#include "engine/media/sound/file_snd.h"

#include <algorithm>
#include <cstring>

#include "engine/core/fs/file_manager.h"
#include "engine/core/str/path.h"
#include "engine/media/sound/file_ogg.h"
#include "engine/media/sound/file_wav.h"

std::unique_ptr<CFileSND> CFileSND::CreateByName(const char* path) {
    if (!path) return nullptr;
    if (pathHasExtension(path, "wav")) return std::make_unique<CFileWAV>();
    if (pathHasExtension(path, "ogg")) return std::make_unique<CFileOGG>();
    return nullptr;
}

cFileBase* OpenSoundFile(const char* path) {
    if (!path || !*path) return nullptr;
    return cFileManagerImpl::GetInstance()->Open(path, kFileRead);
}

void CloseSoundFile(cFileBase*& file) {
    if (file) cFileManagerImpl::GetInstance()->Close(file);
    file = nullptr;
}

// Virtual calls no longer reach a subclass here, so each reader closes its own state in its own
// destructor.
CFileSND::~CFileSND() {
    CloseSoundFile(file_);
}

int CFileSND::Open(const char* path) {
    Close();
    file_ = OpenSoundFile(path);
    if (!file_) return 1;
    path_ = path;
    if (!Parse()) {
        Close();
        return 1;
    }
    // Parsing moves the file position, so reading has to start from the first sample again.
    Rewind();
    return 0;
}

void CFileSND::Close() {
    CloseSoundFile(file_);
}

// With 10 bytes left and 30 wanted, looping takes 10, rewinds, takes 20 and answers 30; without
// looping, 20 bytes of silence follow and the answer is 10.
int CFileSND::Read(void* buffer, int count, bool loop) {
    if (count <= 0) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    const auto wanted = static_cast<uint32_t>(count);
    uint32_t filled = 0;
    uint32_t taken = 0;
    bool justRewound = false;
    while (filled < wanted) {
        const uint32_t available = dataSize > readPosition ? dataSize - readPosition : 0;
        const uint32_t part = std::min(wanted - filled, available);
        const uint32_t got = part ? TakeFromSource(out + filled, part) : 0;
        if (got > 0) {
            readPosition += got;
            filled += got;
            taken += got;
            justRewound = false;
            continue;
        }
        // A rewind that yields no data ends the loop, which would otherwise never finish on an
        // empty or failing source.
        if (!loop || justRewound) {
            std::memset(out + filled, platform::audio::SilenceByte(waveFormat), wanted - filled);
            break;
        }
        Rewind();
        justRewound = true;
    }
    return static_cast<int>(taken);
}
