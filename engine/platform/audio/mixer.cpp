/*
 * Adds up the playing voices in 32 bits and clamps the sum to 16 bits once at the end, so that
 * loud voices can cancel out before clipping. The voice list holds raw pointers, so a voice must
 * be removed before it is destroyed.
 */
#include "engine/platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/audio/voice_mix.h"

namespace platform::audio {

bool IsPlayable(const WaveFormat& format) {
    if (format.formatTag != kFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSec == 0) return false;
    // 16-bit stereo needs a blockAlign of 2 * 16 / 8 = 4.
    return format.blockAlign == format.channels * format.bitsPerSample / 8;
}

float GainFromHundredthsDb(int32_t value) {
    if (value <= -10000) return 0.0f;
    if (value >= 0) return 1.0f;
    // For example, -2000 (-20 dB) gives 0.1.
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
    accumulator_.assign(frames * kOutputChannels, 0);
    // A lost mixer writes silence and its voices stand still.
    if (!IsLost()) {
        for (Voice* voice : voices_)
            if (voice->playing && voice->frameCount > 0) MixVoice(*voice, accumulator_.data(), frames);
    }
    for (size_t i = 0; i < frames * kOutputChannels; ++i)
        out[i] = static_cast<int16_t>(std::clamp(accumulator_[i], -32768, 32767));
}

}  // namespace platform::audio
