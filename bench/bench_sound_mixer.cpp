// Cost of the software mixer per second of output with 32 sounds playing at once, in the
// layouts sound files come in (8 and 16 bits, mono and stereo, several rates).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/platform/audio/audio_device.h"

namespace audio = platform::audio;

static void BM_MixOneSecondOf32Sounds(benchmark::State& state) {
    audio::CaptureSink sink;
    auto device = audio::OpenDevice().device;
    std::vector<std::unique_ptr<audio::SoundBuffer>> buffers;
    const struct {
        uint16_t channels, bits;
        uint32_t rate;
    } layouts[] = {{2, 16, 44100}, {1, 16, 44100}, {1, 16, 22050}, {2, 8, 11025}};
    for (int i = 0; i < 32; ++i) {
        const auto& layout = layouts[i % 4];
        audio::WaveFormat format;
        format.channels = layout.channels;
        format.bitsPerSample = layout.bits;
        format.samplesPerSec = layout.rate;
        format.blockAlign = static_cast<uint16_t>(layout.channels * layout.bits / 8);
        format.avgBytesPerSec = layout.rate * format.blockAlign;
        auto buffer = device->CreateBuffer(format, 0x20000);
        buffer->SetVolume(-300 * (i % 8));
        buffer->SetPan(-2000 + 250 * i);
        buffer->Play(true);
        buffers.push_back(std::move(buffer));
    }
    for (auto _ : state) {
        for (size_t done = 0; done < audio::kOutputRate; done += 1024) sink.Advance(1024);
        sink.Clear();
    }
    state.SetItemsProcessed(state.iterations());  // items = seconds of audio
}
BENCHMARK(BM_MixOneSecondOf32Sounds)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
