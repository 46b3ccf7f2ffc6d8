// A headless run: three seconds of a click and a streamed Ogg track that fades in, mixed on
// the capture sink into a WAV file, whose envelope is then measured from the file itself.
#include "engine/media/sound/file_wav.h"
#include "tests/sound/sound_test_support.h"

namespace {

std::string Asset(const char* path) {
    return std::string(WAYFORGE_SOURCE_DIR) + "/assets/" + path;
}

// RMS of both channels of a stereo 44100 Hz sample list over [startMs, startMs + ms).
double StereoRms(const std::vector<int16_t>& stereo, int startMs, int ms) {
    const size_t first = static_cast<size_t>(startMs) * 441 / 10 * 2,
                 count = static_cast<size_t>(ms) * 441 / 10 * 2;
    double sum = 0;
    for (size_t i = first; i < first + count; ++i) sum += static_cast<double>(stereo[i]) * stereo[i];
    return std::sqrt(sum / count);
}

}  // namespace

using soundtest::SoundLayer;

TEST_F(SoundLayer, HeadlessMixOfAClickAndAFadingInTrack) {
    sSound* click = sndLoadSound(Asset("res/sounds/click.wav").c_str(), 0);
    sSound* track = sndLoadSound(Asset("res/music/menu.ogg").c_str(), 1);
    ASSERT_TRUE(click && track);
    EXPECT_TRUE(track->Current().reader);  // music streams
    sndSetNotify(track, 0x1, nullptr);     // fade in over the first fade time of the track
    sndPlay(track, 1);
    sndPlay(click, 0);
    Step(3000);

    const auto file = folder.Write("mix.wav", soundtest::WavBytes(sink.Samples(), 2, 44100));
    CFileWAV reader;
    ASSERT_EQ(reader.Open(file.c_str()), 0);
    ASSERT_EQ(reader.dataSize, 3u * 44100 * 4);
    std::vector<int16_t> mixed(reader.dataSize / 2);
    ASSERT_EQ(reader.Read(mixed.data(), static_cast<int>(reader.dataSize), false),
              static_cast<int>(reader.dataSize));

    // The click stands out above the quiet start of the track, and is over after 50 ms.
    EXPECT_GT(StereoRms(mixed, 0, 10), 5000);
    EXPECT_LT(StereoRms(mixed, 50, 10) * 10, StereoRms(mixed, 0, 10));
    // The track rises window by window over its first second and then holds its level.
    double previous = 0;
    for (int ms = 100; ms < 1000; ms += 100) {
        const double level = StereoRms(mixed, ms, 50);
        EXPECT_GT(level, previous) << ms;
        previous = level;
    }
    const double full = StereoRms(mixed, 1500, 1000);
    EXPECT_GT(full, 1000);
    EXPECT_LT(StereoRms(mixed, 100, 50), full / 3);
    EXPECT_NEAR(StereoRms(mixed, 1100, 400), full, full * 0.1);
    EXPECT_NEAR(StereoRms(mixed, 2500, 500), full, full * 0.1);
}
