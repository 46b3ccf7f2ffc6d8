#pragma once
// A secondary sound buffer of the software mixer: a block of sample data in its own wave format
// with a play cursor, looping, volume, pan and frequency, written through lock and unlock.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/audio/mixer.h"

namespace platform::audio {

constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusLooping = 0x4;
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

class SoundBuffer {
public:
    SoundBuffer(std::shared_ptr<Mixer> mixer, const WaveFormat& format, uint32_t bytes);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    uint32_t Size() const { return static_cast<uint32_t>(voice_.data.size()); }

    // Hands out the region [offset, offset + bytes) of the buffer, wrapped at its end, as two parts
    // (the second is empty unless the region wraps). Unlock writes the parts into the buffer.
    // Fails for an empty region, a region larger than the buffer, a second lock or a lost device.
    bool Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1, void** part2, uint32_t* size2);
    bool Unlock();

    bool Play(bool looping);
    bool Stop();  // keeps the play cursor
    bool SetCurrentPosition(uint32_t byteOffset);
    // The play cursor in bytes; the write cursor is where writing is safe, the play cursor here.
    bool GetCurrentPosition(uint32_t* play, uint32_t* write);
    bool SetVolume(int32_t hundredthsDb);  // -10000..0
    bool SetPan(int32_t hundredthsDb);     // -10000..10000
    bool SetFrequency(uint32_t hz);        // clamped to 100..200000; 0 restores the format's rate
    // kStatusPlaying / kStatusLooping; false when the device is lost.
    bool GetStatus(uint32_t* status);

private:
    std::shared_ptr<Mixer> mixer_;
    Voice voice_;
    std::vector<uint8_t> staging_;
    uint32_t lockOffset_ = 0;
    bool locked_ = false;
};

}  // namespace platform::audio
