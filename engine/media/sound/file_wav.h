#pragma once
// WAV reader: PCM from the "data" chunk of a RIFF WAVE file.
#include "engine/media/sound/file_snd.h"

class CFileWAV : public CFileSND {
public:
    ~CFileWAV() override { Close(); }
    int Open(const char* path) override;
    void Rewind() override;
    void Close() override { CloseSoundFile(file_); }

protected:
    uint32_t TakeFromSource(uint8_t* buffer, uint32_t count) override;

private:
    bool Parse();

    cFileBase* file_ = nullptr;
    int64_t dataOffset_ = 0;
};
