#pragma once
// The layout of PCM sample data, field for field the record sound files describe themselves with.
#include <cstdint>

namespace platform::audio {

constexpr uint16_t kFormatPcm = 1;
// Every device mixes into this format: 44100 Hz, 16-bit signed, two interleaved channels.
constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kOutputChannels = 2;

struct WaveFormat {
    uint16_t formatTag = kFormatPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// The byte that fills silence: 8-bit samples are unsigned around 0x80, 16-bit ones signed around 0.
constexpr uint8_t SilenceByte(const WaveFormat& format) {
    return format.bitsPerSample == 8 ? 0x80 : 0;
}

// True for the layouts the mixer plays: PCM, 8 or 16 bits, mono or stereo, a rate above 0, and a
// block alignment that matches the channels and bits.
bool IsPlayable(const WaveFormat& format);

}  // namespace platform::audio
