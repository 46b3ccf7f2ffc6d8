/*
 * Checks how sound buffers are converted, scaled, resampled, mixed and looped into interleaved
 * 16-bit stereo at 44100 output frames per second. Except for the last test, each works on a
 * fixture with a capture sink and an open device: it creates a buffer, usually fills it through
 * Lock and Unlock, starts it, then advances the sink by a chosen number of output frames. The
 * captured samples or the buffer's byte cursor are compared with values worked out by hand. Output
 * frame i sits at sample indices 2i and 2i + 1, counted from the last Clear. The last test lets
 * the real clock drive playback instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/platform/audio/audio_device.h"

namespace audio = platform::audio;

namespace {

// Derives the two dependent fields so that they agree with the rest: 2 channels of 16 bits at
// 44100 Hz give a blockAlign of 4 bytes and 176400 bytes per second. The format tag keeps its
// default.
audio::WaveFormat Format(uint16_t channels, uint16_t bits, uint32_t rate) {
    audio::WaveFormat f;
    f.channels = channels;
    f.bitsPerSample = bits;
    f.samplesPerSec = rate;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    return f;
}

// A locked range may come back in two parts when it runs past the buffer's end, so the copy goes
// on in the second part where the first stopped. A failed ASSERT here returns from this helper
// only; the calling test carries on.
void Fill(audio::SoundBuffer& buffer, uint32_t offset, const std::vector<uint8_t>& bytes) {
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_TRUE(buffer.Lock(offset, static_cast<uint32_t>(bytes.size()), &p1, &n1, &p2, &n2));
    std::memcpy(p1, bytes.data(), n1);
    if (n2) std::memcpy(p2, bytes.data() + n1, n2);
    ASSERT_TRUE(buffer.Unlock());
}

// Samples go in low byte first, so 10000 (0x2710) becomes 0x10, 0x27. The result holds frames *
// channels * 2 bytes, with the same value in every channel.
std::vector<uint8_t> Constant16(int16_t value, uint16_t channels, size_t frames) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < frames * channels; ++i) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return bytes;
}

// Members are built in the order of declaration and destroyed in reverse, so the sink exists
// before the device is opened and outlives it. Keep the sink first.
struct Fixture : testing::Test {
    audio::CaptureSink sink;
    std::unique_ptr<audio::Device> device = audio::OpenDevice().device;
};

}  // namespace

TEST_F(Fixture, ConvertsEveryLayoutToStereo16) {
    struct Case {
        uint16_t channels, bits;
        std::vector<uint8_t> frame;  // one source frame
        int16_t left, right;
    };
    // 8-bit samples are unsigned around 0x80: 0xC0 gives (0xC0 - 0x80) * 256 = 0x4000, 0x00 gives
    // -32768 and 0xFF gives 0x7F00, just short of full scale. 16-bit samples are signed with the
    // low byte first, so 0x00, 0xF0 reads as -0x1000. A mono sample goes to both sides unchanged.
    const Case cases[] = {
        {1, 8, {0xC0}, 0x4000, 0x4000},
        {1, 16, {0x00, 0x10}, 0x1000, 0x1000},
        {2, 8, {0x00, 0xFF}, -32768, 0x7F00},
        {2, 16, {0x34, 0x12, 0x00, 0xF0}, 0x1234, -0x1000},
    };
    for (const auto& c : cases) {
        auto buffer = device->CreateBuffer(Format(c.channels, c.bits, 44100), 100 * c.frame.size());
        ASSERT_TRUE(buffer);
        std::vector<uint8_t> data;
        for (int i = 0; i < 100; ++i) data.insert(data.end(), c.frame.begin(), c.frame.end());
        Fill(*buffer, 0, data);
        ASSERT_TRUE(buffer->Play(false));
        sink.Clear();
        sink.Advance(10);
        // Indices 10 and 11 are the left and right samples of output frame 5, inside the 10 frames
        // captured since Clear.
        EXPECT_EQ(sink.Samples()[10], c.left) << c.channels << "x" << c.bits;
        EXPECT_EQ(sink.Samples()[11], c.right) << c.channels << "x" << c.bits;
    }
}

// Each format differs from a playable one in a single respect: channel count, sample size, rate,
// buffer length or format tag. 600 bytes are whole frames in each layout (100 of 6 bytes or 150 of
// 4), so the length cannot be the cause of a refusal.
TEST_F(Fixture, RefusesFormatsItCannotPlay) {
    EXPECT_FALSE(device->CreateBuffer(Format(3, 16, 44100), 600));
    EXPECT_FALSE(device->CreateBuffer(Format(2, 24, 44100), 600));
    EXPECT_FALSE(device->CreateBuffer(Format(2, 16, 0), 600));
    EXPECT_FALSE(device->CreateBuffer(Format(2, 16, 44100), 0));
    auto floatFormat = Format(2, 16, 44100);
    floatFormat.formatTag = 3;
    EXPECT_FALSE(device->CreateBuffer(floatFormat, 600));
}

TEST_F(Fixture, ResamplesByRateAndFrequency) {
    // 22050 Hz advances the cursor one source frame per two output frames; a frequency of
    // 88200 Hz four bytes per output frame.
    auto buffer = device->CreateBuffer(Format(1, 16, 22050), 40000);
    ASSERT_TRUE(buffer->Play(true));
    sink.Advance(1000);
    uint32_t play = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    // The cursor counts bytes: 1000 output frames use up 500 source frames of 2 bytes.
    EXPECT_EQ(play, 1000u);
    ASSERT_TRUE(buffer->SetFrequency(88200));
    sink.Advance(1000);
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    // The cursor runs on from 1000 through the change of frequency: 1000 output frames at 4 bytes
    // each add 4000.
    EXPECT_EQ(play, 5000u);
    ASSERT_TRUE(buffer->SetFrequency(1));  // clamped to 100 Hz
    ASSERT_TRUE(buffer->SetCurrentPosition(0));
    sink.Advance(44100);
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    // 44100 output frames last one second, which at 100 Hz is 100 source frames, or 200 bytes from
    // the reset cursor.
    EXPECT_EQ(play, 200u);
}

TEST_F(Fixture, VolumeAndPanAreDecibelGains) {
    auto buffer = device->CreateBuffer(Format(1, 16, 44100), 2000);
    Fill(*buffer, 0, Constant16(10000, 1, 1000));
    struct Case {
        int32_t volume, pan;
        int16_t left, right;
    };
    // Both settings are in hundredths of a decibel, with gain 10^(value / 2000): -600 scales 10000
    // to 5012. Pan only lowers the opposite side, a negative one the right and a positive one the
    // left. The two multiply: volume -2000 leaves 1000 on both sides, then pan 600 takes the left
    // to 501.
    const Case cases[] = {
        {0, 0, 10000, 10000},    {-600, 0, 5012, 5012}, {-10000, 0, 0, 0},
        {0, -2000, 10000, 1000}, {0, 10000, 0, 10000},  {-2000, 600, 501, 1000},
    };
    ASSERT_TRUE(buffer->Play(true));
    for (const auto& c : cases) {
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        sink.Clear();
        sink.Advance(4);
        EXPECT_NEAR(sink.Samples()[6], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(sink.Samples()[7], c.right, 1) << c.volume << " " << c.pan;
    }
    // Volume only attenuates, so anything above 0 is refused, as is a pan beyond 10000 to either
    // side. Both setters report this by returning false.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetPan(-10001));
}

TEST_F(Fixture, NonLoopingBufferStopsAtItsEndAndLoopingWraps) {
    auto once = device->CreateBuffer(Format(2, 16, 44100), 400);  // 100 frames
    auto loop = device->CreateBuffer(Format(2, 16, 44100), 400);
    Fill(*once, 0, Constant16(1000, 2, 100));
    Fill(*loop, 0, Constant16(2000, 2, 100));
    ASSERT_TRUE(once->Play(false));
    ASSERT_TRUE(loop->Play(true));
    uint32_t status = 0;
    ASSERT_TRUE(loop->GetStatus(&status));
    EXPECT_EQ(status, audio::kStatusPlaying | audio::kStatusLooping);
    sink.Advance(150);
    // Frame 99 is the last in which both buffers sound, 1000 + 2000. From frame 100 the finished
    // one adds nothing, while the looping one has started again without a gap.
    EXPECT_EQ(sink.Samples()[2 * 99], 3000);
    EXPECT_EQ(sink.Samples()[2 * 100], 2000);
    ASSERT_TRUE(once->GetStatus(&status));
    EXPECT_EQ(status, 0u);
    uint32_t play = 0;
    ASSERT_TRUE(loop->GetCurrentPosition(&play, nullptr));
    // 150 frames played less one pass of 100 leave the cursor at frame 50, given in bytes of 4 per
    // frame.
    EXPECT_EQ(play, 50u * 4);
}

TEST_F(Fixture, OutputFormatAtFullVolumeAndCentrePanComesOutBitExact) {
    // Noise over the whole 16-bit range, its extremes included, looped twice in uneven pieces.
    std::vector<int16_t> samples(2 * 1000);
    uint32_t noise = 7;
    for (int16_t& sample : samples) {
        // Unsigned arithmetic wraps, so the sequence is well defined and the same on each run. The
        // upper 16 bits become the sample.
        noise = noise * 1103515245u + 12345u;
        sample = static_cast<int16_t>(noise >> 16);
    }
    samples[10] = -32768;
    samples[11] = 32767;
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    auto buffer = device->CreateBuffer(Format(2, 16, 44100), static_cast<uint32_t>(bytes.size()));
    Fill(*buffer, 0, bytes);
    ASSERT_TRUE(buffer->Play(true));
    // The pieces add up to 2000 frames, two passes of 1000. The third runs from frame 334 to 1358
    // and so crosses the loop point in the middle of a piece.
    for (size_t frames : {1, 333, 1024, 642}) sink.Advance(frames);
    // Must hold before the comparisons below, which read two full passes from the sink.
    ASSERT_EQ(sink.Samples().size(), 2 * samples.size());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), sink.Samples().begin()));
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), sink.Samples().begin() + samples.size()));
}

TEST_F(Fixture, ResampledLastFrameLeadsToTheFirstWhenLoopingAndHoldsOtherwise) {
    // At half the output rate every second output frame lies halfway between two source frames.
    struct Case {
        bool looping;
        std::vector<int16_t> left;
    };
    // Four source frames cover eight output frames. The eighth lies halfway past the last source
    // frame: looping blends 3000 with the first frame's 0 to 1500, otherwise 3000 is held. After
    // that the loop repeats from 0, while the single pass gives silence.
    const Case cases[] = {
        {true, {0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500}},
        {false, {0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0}},
    };
    for (const auto& c : cases) {
        auto buffer = device->CreateBuffer(Format(1, 16, 22050), 8);
        std::vector<uint8_t> ramp;
        for (int16_t value : {0, 1000, 2000, 3000}) {
            const auto bytes = Constant16(value, 1, 1);
            ramp.insert(ramp.end(), bytes.begin(), bytes.end());
        }
        Fill(*buffer, 0, ramp);
        ASSERT_TRUE(buffer->Play(c.looping));
        sink.Clear();
        sink.Advance(c.left.size());
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(sink.Samples()[2 * i], c.left[i]) << "looping " << c.looping << ", frame " << i;
            EXPECT_EQ(sink.Samples()[2 * i + 1], c.left[i]) << "looping " << c.looping << ", frame " << i;
        }
    }
}

TEST_F(Fixture, ResamplingKeepsAToneItsPitchAndLevel) {
    // A sine of whole periods fills one second of the source, so that it loops without a seam;
    // stereo sources carry it at half the level on the right.
    struct Case {
        uint16_t channels, bits;
        uint32_t rate, frequency;  // frequency 0 plays at the rate
        int toneHz;                // in the source's own time
        double heardHz;
    };
    // The pitch heard is toneHz * frequency / rate: 441 Hz stored at 44100 and played at 22050
    // sounds at 220.5 Hz, and 250 Hz stored at 8000 and played at 24000 at 750 Hz.
    const Case cases[] = {
        {1, 16, 22050, 0, 441, 441},   {2, 8, 11025, 0, 441, 441},        {1, 16, 32000, 0, 1000, 1000},
        {2, 16, 48000, 0, 1000, 1000}, {2, 16, 44100, 22050, 441, 220.5}, {1, 8, 8000, 24000, 250, 750},
    };
    constexpr double kAmplitude = 20000, kSeconds = 2;
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < c.rate; ++i) {
            const double wave = std::sin(2 * M_PI * c.toneHz * i / c.rate);
            for (int channel = 0; channel < c.channels; ++channel) {
                const double value = kAmplitude * wave / (channel + 1);
                if (c.bits == 8) {
                    // 8-bit data is centred on 128, so an amplitude of 20000 spans about 50 to 206
                    // and cannot overflow the byte.
                    bytes.push_back(static_cast<uint8_t>(std::lround(128 + value / 256)));
                } else {
                    const auto sample = static_cast<int16_t>(std::lround(value));
                    bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
                    bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
                }
            }
        }
        auto buffer =
            device->CreateBuffer(Format(c.channels, c.bits, c.rate), static_cast<uint32_t>(bytes.size()));
        Fill(*buffer, 0, bytes);
        if (c.frequency) {
            ASSERT_TRUE(buffer->SetFrequency(c.frequency));
        }
        ASSERT_TRUE(buffer->Play(true));
        sink.Clear();
        sink.Advance(static_cast<size_t>(kSeconds * 44100));

        const auto& s = sink.Samples();
        int rises = 0;
        double left = 0, right = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            // Counts upward zero crossings on the left channel, one per period. The tone starts at
            // zero with no negative sample before it, so that first rise is not counted; the
            // tolerance of 1 below allows for such edges.
            if (i >= 2 && s[i - 2] < 0 && s[i] >= 0) ++rises;
            left += static_cast<double>(s[i]) * s[i];
            right += static_cast<double>(s[i + 1]) * s[i + 1];
        }
        const double frames = static_cast<double>(s.size()) / 2;
        EXPECT_NEAR(rises, c.heardHz * kSeconds, 1) << c.channels << "x" << c.bits << " at " << c.rate;
        // The root mean square of a sine is its amplitude divided by the square root of 2, here
        // about 14142, with a tolerance of 200. On the right, dividing by the channel count gives
        // the full level for mono and half for stereo.
        EXPECT_NEAR(std::sqrt(left / frames), kAmplitude / std::sqrt(2), kAmplitude * 0.01)
            << c.channels << "x" << c.bits << " at " << c.rate;
        EXPECT_NEAR(std::sqrt(right / frames), kAmplitude / c.channels / std::sqrt(2), kAmplitude * 0.01)
            << c.channels << "x" << c.bits << " at " << c.rate;
    }
}

TEST_F(Fixture, LockWrapsAroundTheEndOfTheBuffer) {
    auto buffer = device->CreateBuffer(Format(1, 8, 44100), 10);
    void *p1, *p2;
    uint32_t n1, n2;
    // Five bytes from offset 7 of 10 cover bytes 7 to 9 in the first part and bytes 0 and 1 in the
    // second.
    ASSERT_TRUE(buffer->Lock(7, 5, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 3u);
    EXPECT_EQ(n2, 2u);
    std::memset(p1, 0xFF, n1);
    std::memset(p2, 0x00, n2);
    EXPECT_FALSE(buffer->Lock(0, 1, &p1, &n1, &p2, &n2));  // already locked
    ASSERT_TRUE(buffer->Unlock());
    // Comes after Unlock, so that the refusal is due to the length, one byte more than the buffer
    // holds, and not to a lock still held.
    EXPECT_FALSE(buffer->Lock(0, 11, &p1, &n1, &p2, &n2));
    ASSERT_TRUE(buffer->Play(true));
    sink.Advance(10);
    const auto& s = sink.Samples();
    EXPECT_EQ(s[0], -32768);  // byte 0 written through the second part
    EXPECT_EQ(s[2 * 2], 0);   // byte 2 untouched (silence of 8-bit data)
    EXPECT_EQ(s[2 * 7], 0x7F00);
}

// Once the sink is unplugged, the loss shows both on the device and on a buffer that was already
// playing: status, restart and creation of new buffers all report failure through their return
// values.
TEST_F(Fixture, AnUnpluggedDeviceFailsItsBuffers) {
    auto buffer = device->CreateBuffer(Format(2, 16, 44100), 400);
    ASSERT_TRUE(buffer->Play(true));
    sink.Unplug();
    uint32_t status;
    EXPECT_TRUE(device->IsLost());
    EXPECT_FALSE(buffer->GetStatus(&status));
    EXPECT_FALSE(buffer->Play(true));
    EXPECT_FALSE(device->CreateBuffer(Format(2, 16, 44100), 400));
}

// Runs without the fixture's sink, so nothing calls Advance and the test has to sleep. The buffer
// holds one second; 300 ms would be about 52920 bytes, and asking for only 8820 leaves room for a
// slow start or coarse cursor steps.
TEST(AudioDevice, DummyDriverKeepsRealTime) {
    // The test environment names SDL's dummy driver: silent, but the cursor moves with the clock.
    auto opened = audio::OpenDevice();
    ASSERT_TRUE(opened.device) << opened.note;
    auto buffer = opened.device->CreateBuffer(Format(2, 16, 44100), 4 * 44100);
    ASSERT_TRUE(buffer->Play(true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    uint32_t play = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    EXPECT_GT(play, 4u * 44100 / 20);  // well past 50 ms
    EXPECT_FALSE(opened.device->IsLost());
}
