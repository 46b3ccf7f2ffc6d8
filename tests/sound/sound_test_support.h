#pragma once
// Shared by the sound tests: WAV files written at run time, and a sound layer started on a
// capture sink with a clock the test steps by hand.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/sound/sound.h"
#include "engine/platform/audio/audio_device.h"
#include "tests/support/headless.h"

namespace soundtest {

// PCM WAV bytes around sample data of the given width (8-bit samples unsigned, 16-bit signed
// little-endian), channels interleaved.
inline std::string WavBytes(const std::string& data, uint16_t channels, uint32_t rate, uint16_t bits) {
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(data.size());
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    std::string out = "RIFF";
    le(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, channels, 2);
    le(out, rate, 4);
    le(out, rate * blockAlign, 4);
    le(out, blockAlign, 2);
    le(out, bits, 2);
    out += "data";
    le(out, dataBytes, 4);
    return out + data;
}

// 16-bit PCM WAV bytes of interleaved samples.
inline std::string WavBytes(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate) {
    std::string data;
    for (int16_t s : samples) {
        data.push_back(static_cast<char>(static_cast<uint16_t>(s) & 0xFF));
        data.push_back(static_cast<char>(static_cast<uint16_t>(s) >> 8));
    }
    return WavBytes(data, channels, rate, 16);
}

// A constant level is easy to measure through volume changes: `frames` mono frames of `level`.
inline std::vector<int16_t> Constant(size_t frames, int16_t level) {
    return std::vector<int16_t>(frames, level);
}

// Mono frames that count 0, 1, 2, ... (wrapping at 30000) so each tells its position.
inline std::vector<int16_t> Ramp(size_t frames) {
    std::vector<int16_t> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(i % 30000);
    return s;
}

inline std::atomic<int64_t> g_clock{0};
inline double SteppedClock() {
    return static_cast<double>(g_clock.load());
}

// The layer on a capture sink, the stepped clock at 0; sndDone at the end.
class SoundLayer : public testing::Test {
protected:
    void SetUp() override {
        g_clock = 1000;
        sndSetClock(SteppedClock);
        sndInit();
        ASSERT_TRUE(sndIsInited());
    }
    void TearDown() override {
        sndDone();
        sndSetCategoryVolume(1.0f, 0);
        sndSetCategoryVolume(1.0f, 1);
        sndSetActive(true);
        sndSetClock(nullptr);
    }
    // Mixes `ms` of output and runs the frame's service pass, in steps of 50 ms.
    void Step(int ms) {
        for (int done = 0; done < ms; done += 50) {
            sink.AdvanceMilliseconds(50);
            g_clock += 50;
            sndUpdate(0);
        }
    }
    std::string Write(const std::string& name, const std::vector<int16_t>& samples, uint16_t channels = 1,
                      uint32_t rate = 44100) {
        return folder.Write(name, WavBytes(samples, channels, rate)).string();
    }
    // Left channel of the captured output from `startMs` for `ms`.
    std::vector<int16_t> Left(int startMs, int ms) const {
        std::vector<int16_t> out;
        const auto& s = sink.Samples();
        const size_t first = static_cast<size_t>(startMs) * 441 / 10,
                     count = static_cast<size_t>(ms) * 441 / 10;
        for (size_t i = first; i < first + count && 2 * i < s.size(); ++i) out.push_back(s[2 * i]);
        return out;
    }
    double Rms(int startMs, int ms) const {
        const auto samples = Left(startMs, ms);
        double sum = 0;
        for (int16_t v : samples) sum += static_cast<double>(v) * v;
        return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    }

    platform::audio::CaptureSink sink;
    test::TempFolder folder;
};

}  // namespace soundtest
