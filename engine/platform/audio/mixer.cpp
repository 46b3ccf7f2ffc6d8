#include "engine/platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

bool IsPlayable(const WaveFormat& format) {
    if (format.formatTag != kFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSec == 0) return false;
    return format.blockAlign == format.channels * format.bitsPerSample / 8;
}

float GainFromHundredthsDb(int32_t value) {
    if (value <= -10000) return 0.0f;
    if (value >= 0) return 1.0f;
    return std::pow(10.0f, static_cast<float>(value) / 2000.0f);
}

void Mixer::Add(Voice* voice) {
    voices_.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
    std::erase(voices_, voice);
}

void Mixer::SetLost(bool lost) {
    std::lock_guard lock(mutex_);
    lost_ = lost;
}

void Mixer::SetOutputProbe(std::function<bool()> alive) {
    std::lock_guard lock(mutex_);
    alive_ = std::move(alive);
}

void Mixer::Mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    accumulator_.assign(frames * kOutputChannels, 0.0f);
    if (!IsLost()) {
        for (Voice* voice : voices_)
            if (voice->playing && voice->frameCount > 0) MixVoice(*voice, accumulator_.data(), frames);
    }
    for (size_t i = 0; i < frames * kOutputChannels; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(accumulator_[i]), -32768L, 32767L));
}

namespace {

// One source frame as two samples in the 16-bit range.
void ReadFrame(const Voice& voice, uint32_t frame, float& left, float& right) {
    const uint8_t* p = voice.data.data() + static_cast<size_t>(frame) * voice.format.blockAlign;
    auto sample = [&](int channel) -> float {
        if (voice.format.bitsPerSample == 8) return (static_cast<int>(p[channel]) - 128) * 256.0f;
        const auto low = p[channel * 2], high = p[channel * 2 + 1];
        return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    };
    left = sample(0);
    right = voice.format.channels == 2 ? sample(1) : left;
}

}  // namespace

void Mixer::MixVoice(Voice& voice, float* accumulator, size_t frames) {
    const float volume = GainFromHundredthsDb(voice.volume);
    const float gainLeft = volume * (voice.pan > 0 ? GainFromHundredthsDb(-voice.pan) : 1.0f);
    const float gainRight = volume * (voice.pan < 0 ? GainFromHundredthsDb(voice.pan) : 1.0f);
    const uint32_t rate = voice.frequency ? voice.frequency : voice.format.samplesPerSec;
    const uint64_t end = static_cast<uint64_t>(voice.frameCount) * kOutputRate;

    for (size_t i = 0; i < frames; ++i) {
        if (voice.position >= end) {
            if (!voice.looping) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            voice.position %= end;
        }
        const auto frame = static_cast<uint32_t>(voice.position / kOutputRate);
        const float fraction = static_cast<float>(voice.position % kOutputRate) / kOutputRate;
        uint32_t next = frame + 1;
        if (next >= voice.frameCount) next = voice.looping ? 0 : frame;
        float l0, r0, l1, r1;
        ReadFrame(voice, frame, l0, r0);
        ReadFrame(voice, next, l1, r1);
        accumulator[2 * i] += (l0 + (l1 - l0) * fraction) * gainLeft;
        accumulator[2 * i + 1] += (r0 + (r1 - r0) * fraction) * gainRight;
        voice.position += rate;
    }
}

}  // namespace platform::audio
