#pragma once
// WAV reader: PCM from the "data" chunk of a RIFF WAVE file.
#include "engine/media/sound/file_snd.h"

class CFileWAV : public CFileSND {
public:
    ~CFileWAV() override { Close(); }
    void Rewind() override;

protected:
    bool Parse() override;
    uint32_t TakeFromSource(uint8_t* buffer, uint32_t count) override;

private:
    int64_t dataOffset_ = 0;
};
