#pragma once
// Ogg Vorbis reader: the first logical stream decoded to 16-bit little-endian PCM.
#include <vorbis/vorbisfile.h>

#include "engine/media/sound/file_snd.h"

class CFileOGG : public CFileSND {
public:
    ~CFileOGG() override { Close(); }
    void Rewind() override;
    void Close() override;

protected:
    bool Parse() override;
    uint32_t TakeFromSource(uint8_t* buffer, uint32_t count) override;

private:
    OggVorbis_File decoder_{};
    bool decoderOpen_ = false;
};
