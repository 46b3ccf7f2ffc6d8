#pragma once
// Ogg Vorbis reader: the first logical stream decoded to 16-bit little-endian PCM.
#include <vorbis/vorbisfile.h>

#include "engine/media/sound/file_snd.h"

class CFileOGG : public CFileSND {
public:
    ~CFileOGG() override { Close(); }
    int Open(const char* path) override;
    void Rewind() override;
    void Close() override;

protected:
    uint32_t TakeFromSource(uint8_t* buffer, uint32_t count) override;

private:
    bool Parse();

    OggVorbis_File decoder_{};
    bool decoderOpen_ = false;
    cFileBase* file_ = nullptr;
};
