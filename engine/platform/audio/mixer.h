#pragma once
// The software mixer behind every audio device: it holds the voices (one per sound buffer) and
// mixes the playing ones into 44100 Hz 16-bit stereo. All of its state is guarded by one mutex,
// which the device's output thread and the buffer operations share.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/platform/audio/wave_format.h"

namespace platform::audio {

struct Voice {
    WaveFormat format;
    std::vector<uint8_t> data;
    uint32_t frameCount = 0;
    uint64_t position = 0;   // in 1/44100 of a source frame, so every rate steps exactly
    uint32_t frequency = 0;  // Hz; 0 plays at the format's own rate
    int32_t volume = 0;      // hundredths of a decibel, -10000..0
    int32_t pan = 0;         // hundredths of a decibel, -10000 (left only)..10000 (right only)
    bool playing = false;
    bool looping = false;
};

class Mixer {
public:
    std::mutex& Mutex() { return mutex_; }

    // Both called with the mutex held.
    void Add(Voice* voice);
    void Remove(Voice* voice);

    // Mixes `frames` stereo frames into `out` (2 x frames samples) and advances every playing voice.
    void Mix(int16_t* out, size_t frames);

    // A mixer whose output went away (device unplugged or released): buffer operations then fail.
    void SetLost(bool lost);
    // Asked with the mutex held whether the output still exists (a device can be unplugged).
    void SetOutputProbe(std::function<bool()> alive);
    bool IsLost() const { return lost_ || (alive_ && !alive_()); }  // with the mutex held

private:
    std::mutex mutex_;
    std::vector<Voice*> voices_;
    std::vector<int32_t> accumulator_;  // the voices summed in 32 bits, clamped to 16 at the end
    bool lost_ = false;
    std::function<bool()> alive_;
};

// Hundredths of a decibel to a linear gain; -10000 and below are silence.
float GainFromHundredthsDb(int32_t value);

}  // namespace platform::audio
