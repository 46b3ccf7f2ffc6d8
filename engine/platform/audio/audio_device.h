#pragma once
// The audio output: a software mixer that plays its sound buffers either through SDL2 audio
// (44100 Hz, 16-bit stereo) or, while a test holds a CaptureSink, into that sink, which the test
// advances by hand. Without a sound card SDL's default driver fails; the device then plays on
// SDL's dummy driver, silent but in real time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio/sound_buffer.h"

namespace platform::audio {

class Device {
public:
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // A buffer of `bytes` bytes in `format`; null for a format the mixer cannot play or a size of 0.
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes);
    // True once the output is gone (unplugged): every buffer operation fails from then on.
    bool IsLost();

private:
    friend struct DeviceAccess;
    explicit Device(std::shared_ptr<Mixer> mixer, uint32_t sdlDevice);
    std::shared_ptr<Mixer> mixer_;
    uint32_t sdlDevice_;  // 0 for a device that feeds a capture sink
};

struct OpenedDevice {
    std::unique_ptr<Device> device;  // null when no output could be opened at all
    std::string note;                // what went wrong on the way (a fallback), for the log
    std::string driver;              // SDL's audio driver that plays it, or "capture sink"
};
OpenedDevice OpenDevice();

// Takes the output of the devices opened while it exists. Advance mixes the next frames of the
// current device (silence when there is none) and appends them to Samples().
class CaptureSink {
public:
    CaptureSink();
    ~CaptureSink();
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    void Advance(size_t frames);
    void AdvanceMilliseconds(uint32_t ms) { Advance(static_cast<size_t>(ms) * kOutputRate / 1000); }
    // Interleaved left/right samples mixed so far.
    const std::vector<int16_t>& Samples() const { return samples_; }
    void Clear() { samples_.clear(); }
    // Behaves like an unplugged card: the current device is lost.
    void Unplug();

private:
    friend struct DeviceAccess;
    std::shared_ptr<Mixer> mixer_;
    std::vector<int16_t> samples_;
};

}  // namespace platform::audio
