#pragma once
// Sound file readers: a WAV or Ogg Vorbis file read sequentially as PCM in the reader's wave
// format, looping back to the first sample or padding with silence at the end of the data.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/audio/wave_format.h"

using sWaveFormat = platform::audio::WaveFormat;

class cFileBase;

class CFileSND {
public:
    // A reader chosen by the extension ("wav" or "ogg", any case); null for anything else.
    static std::unique_ptr<CFileSND> CreateByName(const char* path);

    CFileSND() = default;
    virtual ~CFileSND();
    CFileSND(const CFileSND&) = delete;
    CFileSND& operator=(const CFileSND&) = delete;

    // Opens the file through the file manager and reads its header; 0 on success, and on
    // failure the reader holds no file.
    int Open(const char* path);
    virtual void Rewind() {}
    // Fills `count` bytes: data, then (with loop) data again from the start, or the format's
    // silence.
    // Answers the bytes taken from the file, padding not counted.
    int Read(void* buffer, int count, bool loop);
    virtual void Close();

    sWaveFormat waveFormat;
    uint32_t dataSize = 0;      // PCM bytes delivered before the end
    uint32_t readPosition = 0;  // bytes delivered since the last rewind

protected:
    // Reads the header of the open file_ and prepares the data; false when it is not this
    // reader's kind of file.
    virtual bool Parse() { return false; }
    // Up to `count` bytes of the data at the read position; 0 at the end or on an error.
    virtual uint32_t TakeFromSource(uint8_t* buffer, uint32_t count) { return 0; }

    cFileBase* file_ = nullptr;
    std::string path_;  // as Open was given it, for the log lines of a refused file
};

// Opens a sound file for reading through the file manager (packs first); null when it cannot.
cFileBase* OpenSoundFile(const char* path);
// Hands a file back to the file manager; null does nothing.
void CloseSoundFile(cFileBase*& file);
