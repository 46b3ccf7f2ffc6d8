#include "engine/platform/audio/voice_mix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {

static_assert(std::endian::native == std::endian::little, "16-bit sample data is read in place");

// Gains in 1/65536: full volume is exactly 65536, so a voice at full volume and centre pan comes
// out as it went in.
constexpr int kGainBits = 16;
// The stepped cursor: 32 bits of source frame and 32 bits of fraction.
constexpr int kFractionBits = 32;
// Interpolation weights keep 15 bits, so a difference of two samples times a weight fits 32 bits.
constexpr int kWeightBits = 15;
// The fixed-point step is rounded down, so the cursor falls behind the exact one (which counts in
// 1/44100 of a source frame) by less than 2^-32 of a frame per output frame. Restarted from the
// exact cursor at least this often, it stays less than 1/44100 of a frame behind and reads the
// frames the exact cursor names (right on a frame's start, the frame before at full weight).
constexpr size_t kMaxSteppedFrames = 65536;

struct Gains {
    int32_t left, right;
};

int32_t ToFixedGain(float gain) {
    return static_cast<int32_t>(std::lround(gain * (1 << kGainBits)));
}

Gains GainsOf(const Voice& voice) {
    const float volume = GainFromHundredthsDb(voice.volume);
    const float left = voice.pan > 0 ? GainFromHundredthsDb(-voice.pan) : 1.0f;
    const float right = voice.pan < 0 ? GainFromHundredthsDb(voice.pan) : 1.0f;
    return {ToFixedGain(volume * left), ToFixedGain(volume * right)};
}

int32_t Scale(int32_t sample, int32_t gain) {
    return (sample * gain + (1 << (kGainBits - 1))) >> kGainBits;
}

int32_t Interpolate(int32_t from, int32_t to, int32_t weight) {
    return from + (((to - from) * weight) >> kWeightBits);
}

// One sample layout: the left and right values of a frame in the 16-bit range (mono gives one
// value to both).
template <uint16_t Channels, uint16_t Bits>
struct Layout {
    static constexpr size_t kFrameBytes = Channels * Bits / 8;

    static int32_t Sample(const uint8_t* frame, int channel) {
        if constexpr (Bits == 8) {
            return (static_cast<int32_t>(frame[channel]) - 128) * 256;
        } else {
            int16_t value;
            std::memcpy(&value, frame + 2 * channel, sizeof value);
            return value;
        }
    }
    static int32_t Left(const uint8_t* frame) { return Sample(frame, 0); }
    static int32_t Right(const uint8_t* frame) { return Sample(frame, Channels - 1); }
};

// Both values are read before the first store: the output could alias the byte-wide source as
// far as the compiler knows, and would make it read every sample twice.
void AddFrame(int32_t* out, int32_t left, int32_t right, Gains gains) {
    out[0] += Scale(left, gains.left);
    out[1] += Scale(right, gains.right);
}

// One source frame per output frame: volume and pan only.
template <class L>
void MixStraight(const uint8_t* source, size_t frames, Gains gains, int32_t* out) {
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = source + i * L::kFrameBytes;
        AddFrame(out + 2 * i, L::Left(frame), L::Right(frame), gains);
    }
}

// Any other rate: a fixed-point cursor into `source` that moves `step` per output frame, and
// linear interpolation between the frame it names and the next.
template <class L>
void MixStepped(const uint8_t* source, uint64_t cursor, uint64_t step, size_t frames, Gains gains,
                int32_t* out) {
    constexpr uint64_t kWeightMask = (1 << kWeightBits) - 1;
    for (size_t i = 0; i < frames; ++i, cursor += step) {
        const uint8_t* frame = source + (cursor >> kFractionBits) * L::kFrameBytes;
        const uint8_t* next = frame + L::kFrameBytes;
        const auto weight = static_cast<int32_t>(cursor >> (kFractionBits - kWeightBits) & kWeightMask);
        AddFrame(out + 2 * i, Interpolate(L::Left(frame), L::Left(next), weight),
                 Interpolate(L::Right(frame), L::Right(next), weight), gains);
    }
}

struct Loops {
    void (*straight)(const uint8_t* source, size_t frames, Gains gains, int32_t* out);
    void (*stepped)(const uint8_t* source, uint64_t cursor, uint64_t step, size_t frames, Gains gains,
                    int32_t* out);
};

template <class L>
constexpr Loops kLoopsOf{&MixStraight<L>, &MixStepped<L>};

// Chosen once per voice and block, so that no sample asks for the layout.
const Loops& LoopsFor(const WaveFormat& format) {
    if (format.bitsPerSample == 8)
        return format.channels == 1 ? kLoopsOf<Layout<1, 8>> : kLoopsOf<Layout<2, 8>>;
    return format.channels == 1 ? kLoopsOf<Layout<1, 16>> : kLoopsOf<Layout<2, 16>>;
}

// How many output frames a cursor at `position` moving `rate` per frame mixes before it reaches
// `limit` (all three in 1/44100 of a source frame).
uint64_t FramesBefore(uint64_t limit, uint64_t position, uint32_t rate) {
    return position >= limit ? 0 : (limit - position + rate - 1) / rate;
}

// Mixes `frames` output frames from `voice.position` on, none of which passes the end of the data.
void MixRun(const Voice& voice, const Loops& loops, Gains gains, uint32_t rate, size_t frames, int32_t* out) {
    const uint8_t* data = voice.data.data();
    const size_t frameBytes = voice.format.blockAlign;
    uint64_t position = voice.position;
    if (rate == kOutputRate && position % kOutputRate == 0) {
        loops.straight(data + position / kOutputRate * frameBytes, frames, gains, out);
        return;
    }
    // The last frame interpolates towards the first when looping and towards itself otherwise:
    // it is mixed from a copy that has that frame behind it.
    const uint32_t last = voice.frameCount - 1;
    uint8_t lastPair[8];
    std::memcpy(lastPair, data + static_cast<size_t>(last) * frameBytes, frameBytes);
    std::memcpy(lastPair + frameBytes, voice.looping ? data : lastPair, frameBytes);
    const uint64_t lastStart = static_cast<uint64_t>(last) * kOutputRate;
    const uint64_t step = (static_cast<uint64_t>(rate) << kFractionBits) / kOutputRate;
    while (frames > 0) {
        const bool beforeLast = position < lastStart;
        const uint8_t* source = beforeLast ? data + position / kOutputRate * frameBytes : lastPair;
        const uint64_t cursor = ((position % kOutputRate) << kFractionBits) / kOutputRate;
        const size_t count = beforeLast
                                 ? std::min({frames, kMaxSteppedFrames,
                                             static_cast<size_t>(FramesBefore(lastStart, position, rate))})
                                 : frames;
        loops.stepped(source, cursor, step, count, gains, out);
        frames -= count;
        out += 2 * count;
        position += count * rate;
    }
}

}  // namespace

void MixVoice(Voice& voice, int32_t* accumulator, size_t frames) {
    const Loops& loops = LoopsFor(voice.format);
    const Gains gains = GainsOf(voice);
    const uint32_t rate = voice.frequency ? voice.frequency : voice.format.samplesPerSec;
    const uint64_t end = static_cast<uint64_t>(voice.frameCount) * kOutputRate;
    while (frames > 0) {
        if (voice.position >= end) {
            if (!voice.looping) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            voice.position %= end;
        }
        const auto run =
            static_cast<size_t>(std::min<uint64_t>(frames, FramesBefore(end, voice.position, rate)));
        MixRun(voice, loops, gains, rate, run, accumulator);
        voice.position += static_cast<uint64_t>(run) * rate;
        accumulator += 2 * run;
        frames -= run;
    }
}

}  // namespace platform::audio
