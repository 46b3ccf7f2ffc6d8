// Cost of the software mixer per second of output with 32 sounds playing at once: in the output's
// own format beside its anchor, a plain C loop mixing 32 16-bit voices with volume; in the layouts
// sound files come in (8 and 16 bits, mono and stereo, several rates); and the share of a core the
// process takes while the sounds play in real time on SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/anchor_report.h"
#include "engine/platform/audio/audio_device.h"

namespace audio = platform::audio;

namespace {

constexpr int kVoices = 32;
constexpr uint32_t kBufferBytes = 0x20000;  // as large as the sound layer's streaming buffers
constexpr size_t kBlockFrames = 1024;       // what the SDL output asks for per callback

struct SampleLayout {
    uint16_t channels, bits;
    uint32_t rate;
};
const std::vector<SampleLayout> kOutputLayout = {{2, 16, audio::kOutputRate}};
const std::vector<SampleLayout> kFileLayouts = {
    {2, 16, 44100}, {1, 16, 44100}, {1, 16, 22050}, {2, 8, 11025}};

uint8_t NoiseByte(uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return static_cast<uint8_t>(state >> 16);
}

// Looping sounds of noise, cycling through `layouts`, at several volumes and pans.
std::vector<std::unique_ptr<audio::SoundBuffer>> PlayVoices(
    const std::vector<SampleLayout>& layouts, int voices,
    const std::function<std::unique_ptr<audio::SoundBuffer>(const audio::WaveFormat&)>& create) {
    std::vector<std::unique_ptr<audio::SoundBuffer>> buffers;
    uint32_t noise = 1;
    for (int i = 0; i < voices; ++i) {
        const SampleLayout& layout = layouts[i % layouts.size()];
        audio::WaveFormat format;
        format.channels = layout.channels;
        format.bitsPerSample = layout.bits;
        format.samplesPerSec = layout.rate;
        format.blockAlign = static_cast<uint16_t>(layout.channels * layout.bits / 8);
        format.avgBytesPerSec = layout.rate * format.blockAlign;
        auto buffer = create(format);
        void *part1, *part2;
        uint32_t size1, size2;
        if (!buffer || !buffer->Lock(0, kBufferBytes, &part1, &size1, &part2, &size2)) std::abort();
        for (uint32_t b = 0; b < size1; ++b) static_cast<uint8_t*>(part1)[b] = NoiseByte(noise);
        buffer->Unlock();
        buffer->SetVolume(-300 * (i % 8));
        buffer->SetPan(-2000 + 125 * i);
        buffer->Play(true);
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

// One second of output in the blocks the SDL output asks for, as its callback mixes them.
void MixOneSecond(benchmark::State& state, const std::vector<SampleLayout>& layouts) {
    auto mixer = std::make_shared<audio::Mixer>();
    const auto buffers = PlayVoices(layouts, kVoices, [&](const audio::WaveFormat& format) {
        return std::make_unique<audio::SoundBuffer>(mixer, format, kBufferBytes);
    });
    std::vector<int16_t> out(kBlockFrames * audio::kOutputChannels);
    for (auto _ : state) {
        for (size_t done = 0; done < audio::kOutputRate; done += kBlockFrames) {
            mixer->Mix(out.data(), kBlockFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations());  // items = seconds of audio
}

void MixerInOutputFormat(benchmark::State& state) {
    MixOneSecond(state, kOutputLayout);
}

void MixerInFileLayouts(benchmark::State& state) {
    MixOneSecond(state, kFileLayouts);
}

// The anchor: each voice's 16-bit samples times its volume (in 1/256) summed into 32 bits, then
// clamped to 16 bits; the same data, block size and amount of output as the mixer's.
void PlainLoopInOutputFormat(benchmark::State& state) {
    constexpr size_t kVoiceSamples = kBufferBytes / 2, kBlockSamples = kBlockFrames * audio::kOutputChannels;
    std::vector<std::vector<int16_t>> voices(kVoices, std::vector<int16_t>(kVoiceSamples));
    uint32_t noise = 1;
    for (auto& voice : voices)
        for (int16_t& sample : voice) sample = static_cast<int16_t>(NoiseByte(noise) | NoiseByte(noise) << 8);
    int volumes[kVoices];
    for (int i = 0; i < kVoices; ++i) volumes[i] = 256 - 20 * (i % 8);
    std::vector<int32_t> sum(kBlockSamples);
    std::vector<int16_t> out(kBlockSamples);
    size_t cursor = 0;
    for (auto _ : state) {
        for (size_t done = 0; done < audio::kOutputRate; done += kBlockFrames) {
            std::fill(sum.begin(), sum.end(), 0);
            for (int v = 0; v < kVoices; ++v) {
                const int16_t* source = voices[v].data() + cursor;
                for (size_t i = 0; i < kBlockSamples; ++i) sum[i] += source[i] * volumes[v] >> 8;
            }
            cursor = (cursor + kBlockSamples) % kVoiceSamples;
            for (size_t i = 0; i < kBlockSamples; ++i)
                out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Process CPU time over wall time while `voices` sounds play on the dummy driver and the main
// thread sleeps; with no voice, the cost of the output thread alone.
double RealTimeShare(const std::vector<SampleLayout>& layouts, int voices, std::chrono::seconds span) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto opened = audio::OpenDevice();
    if (!opened.device) return -1;
    const auto buffers = PlayVoices(layouts, voices, [&](const audio::WaveFormat& format) {
        return opened.device->CreateBuffer(format, kBufferBytes);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the output thread is up and running
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(span);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return cpu / wall;
}

}  // namespace

BENCHMARK(MixerInOutputFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopInOutputFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(MixerInFileLayouts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::RunBesideAnchors(argc, argv, {{"MixerInOutputFormat", "PlainLoopInOutputFormat", 1.5}});

    const std::chrono::seconds span(3);
    std::printf(
        "\nReal time on SDL's dummy driver, process CPU over %lld s of wall time (goal: at most 0.5%%):\n",
        static_cast<long long>(span.count()));
    std::printf("  %-44s %.2f%%\n", "no voice (the output thread alone)",
                100 * RealTimeShare(kOutputLayout, 0, span));
    std::printf("  %-44s %.2f%%\n", "32 voices at 44100 Hz 16-bit stereo",
                100 * RealTimeShare(kOutputLayout, kVoices, span));
    std::printf("  %-44s %.2f%%\n", "32 voices in file layouts",
                100 * RealTimeShare(kFileLayouts, kVoices, span));
    return 0;
}
