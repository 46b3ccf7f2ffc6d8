/*
 * Drives the sound layer through its public calls and judges it by handle state, callbacks and the
 * samples that reach a capture sink. In the fixture tests, Step mixes 50 ms, moves the clock and
 * then runs a service pass, so a change made by a pass is heard from the next step on. Left and
 * Rms look back at the captured output, in milliseconds from the start of the capture. The last
 * test has no fixture and relies on the real clock and the service thread.
 */
#include <chrono>
#include <thread>

#include "engine/media/sound/sound_lib.h"
#include "tests/sound/sound_test_support.h"

using soundtest::SoundLayer;

namespace {

// Shared by the tests, so a test that checks the count sets it to 0 first.
int g_calls = 0;
// Taken from the stepped clock, which starts at 1000, so a time here is 1000 ms ahead of the same
// moment in the captured output.
int64_t g_calledAt = 0;
void CountCall(sSound*) {
    ++g_calls;
    g_calledAt = soundtest::g_clock;
}

std::string Fixture(const char* name) {
    return std::string(WAYFORGE_FIXTURES_DIR) + "/sound/" + name;
}

}  // namespace

TEST_F(SoundLayer, ShortEffectsAreStaticMusicAndLargeEffectsStream) {
    // 4410 mono frames of 2 bytes are 8820 bytes, which the static buffer holds whole.
    const std::string effectFile = Write("short.wav", soundtest::Constant(4410, 1000));
    sSound* effect = sndLoadSound(effectFile.c_str(), 0);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->Current().buffer);
    EXPECT_FALSE(effect->Current().reader);
    EXPECT_EQ(effect->Current().bufferSize, 8820u);

    sSound* music = sndLoadSound(effectFile.c_str(), 1);  // a copy of the effect, in the music category
    ASSERT_TRUE(music);
    EXPECT_NE(music, effect);
    EXPECT_EQ(music->Category(), 1);
    EXPECT_TRUE(music->Current().reader);
    // Streaming follows the category here, not the size: the 8820 bytes get the full 128 KiB ring,
    // and the duration still comes from the data.
    EXPECT_EQ(music->Current().bufferSize, 0x20000u);
    EXPECT_NEAR(music->Current().duration, 0.1, 1e-9);

    const std::string bigFile = Write("big.wav", soundtest::Constant(1 << 20, 100));  // 2 MiB
    sSound* big = sndLoadSound(bigFile.c_str(), 0);
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->Current().reader);
    EXPECT_EQ(big->Current().bufferSize, 0x20000u);

    // A name without a known extension gives no handle at all, whereas a missing .ogg file does
    // give one (see EmptyAndUnplayableFilesEndAtOnce).
    EXPECT_FALSE(sndLoadSound("", 0));
    EXPECT_FALSE(sndLoadSound("music.mp3", 0));
}

TEST_F(SoundLayer, StreamPlaysItsWholeDataThroughTheRingAndEndsOnTime) {
    // 2 s of 16-bit mono (176400 bytes) is larger than the 128 KiB ring.
    const auto ramp = soundtest::Ramp(88200);
    sSound* sound = sndLoadSound(Write("ramp.wav", ramp).c_str(), 1);
    ASSERT_TRUE(sound);
    sndPlay(sound, 0);
    Step(1950);
    EXPECT_TRUE(sndIsPlaying(sound));
    Step(100);
    EXPECT_FALSE(sndIsPlaying(sound));
    Step(300);
    const auto played = Left(0, 2000);
    ASSERT_EQ(played.size(), ramp.size());
    // Replaying an old lap of the ring would be off by 65536 frames, which is 5536 in the ramp's
    // cycle of 30000, so an exact comparison catches it.
    for (size_t i = 0; i < ramp.size(); ++i) ASSERT_EQ(played[i], ramp[i]) << "frame " << i;
    EXPECT_EQ(soundtest::SoundLayer::Rms(2050, 300), 0.0);
}

TEST_F(SoundLayer, StreamsOfEitherSampleWidthEndInSilence) {
    // 470 ms at half of full scale, streamed as music. The service pass that sees the end comes
    // up to 50 ms later, so the padding behind the data plays meanwhile.
    struct Case {
        const char* name;
        std::string data;
        uint16_t bits;
    };
    std::string level16;
    for (int i = 0; i < 20727; ++i) level16 += std::string{'\x00', '\x40'};  // 0x4000 little-endian
    // Both cases have the same level: the unsigned 8-bit 0xC0 is 64 above its midpoint of 128, and
    // 64 x 256 is 0x4000. 20727 frames at 44100 Hz last 470 ms.
    const Case cases[] = {{"level8.wav", std::string(20727, '\xC0'), 8}, {"level16.wav", level16, 16}};
    int startMs = 0;
    for (const Case& c : cases) {
        sSound* sound = sndLoadSound(
            folder.Write(c.name, soundtest::WavBytes(c.data, 1, 44100, c.bits)).string().c_str(), 1);
        ASSERT_TRUE(sound) << c.name;
        ASSERT_TRUE(sound->Current().reader) << c.name;
        sndPlay(sound, 0);
        Step(1000);
        EXPECT_FALSE(sndIsPlaying(sound)) << c.name;
        EXPECT_NEAR(Rms(startMs + 50, 400), 0x4000, 1) << c.name;
        const auto after = Left(startMs + 470, 530);
        ASSERT_EQ(after.size(), 23373u);
        // Silence is 0x80 in 8-bit data and 0 in 16-bit data. Padding an 8-bit stream with zero
        // bytes would be heard as -32768, not as a pause.
        for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], 0) << c.name << " frame " << i;
        startMs += 1000;
    }
}

TEST_F(SoundLayer, SilentStreamKeepsRealTimeAfterTheDeviceIsLost) {
    sSound* sound = sndLoadSound(Write("ramp.wav", soundtest::Ramp(88200)).c_str(), 1);
    sndSetNotify(sound, 0x20, CountCall);  // notify when the track has played through
    g_calls = 0;
    sndPlay(sound, 0);
    Step(500);
    sink.Unplug();
    Step(50);
    // Without a device the buffer is gone, but the sound still counts as playing and its time runs
    // on with the clock.
    EXPECT_FALSE(sndIsInited());
    EXPECT_FALSE(sound->Current().buffer);
    EXPECT_TRUE(sndIsPlaying(sound));
    // That makes 1850 ms since the start, short of the track's 2000 ms; the next 300 ms take it
    // past the end.
    Step(1300);
    EXPECT_EQ(g_calls, 0);
    Step(300);
    EXPECT_EQ(g_calls, 1);
    // The clock stood at 1000 when the 2 s track started, so the call is due at 3000 and may come
    // up to two passes late.
    EXPECT_GE(g_calledAt, 1000 + 2000);
    EXPECT_LE(g_calledAt, 1000 + 2100);
    EXPECT_FALSE(sndIsPlaying(sound));

    // A new device (the window's device-change path): the sound plays again on it.
    sndCreateDevice();
    ASSERT_TRUE(sndIsInited());
    sndPlay(sound, 1);
    EXPECT_TRUE(sound->Current().buffer);
    EXPECT_TRUE(sndIsPlaying(sound));
}

TEST_F(SoundLayer, CategoryVolumesClampAndScaleTheirSounds) {
    const std::string file = Write("level.wav", soundtest::Constant(44100, 10000));
    sSound* music = sndLoadSound(file.c_str(), 1);
    sndSetCategoryVolume(0.5f, 1);
    sndPlay(music, 1);
    Step(100);
    // Half volume: 255 x 0.5 rounds to 128, which is -512 hundredths of a decibel.
    EXPECT_NEAR(Rms(50, 50), 5546, 1);
    sndSetCategoryVolume(1.5f, 1);
    EXPECT_EQ(sndGetCategoryVolume(1), 1.0f);
    Step(100);
    EXPECT_NEAR(Rms(150, 50), 10000, 1);

    sndSetCategoryVolume(-1.0f, 0);
    EXPECT_EQ(sndGetCategoryVolume(0), 0.0f);
    // The used slots are counted before the muted play, so an entry left behind by the refused
    // sound would show.
    const auto& table = Lib().table;
    const auto used = std::count_if(table.begin(), table.end(), [](const auto& s) { return s != nullptr; });
    EXPECT_FALSE(sndPlayOnce(file.c_str(), 0));
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& s) { return s != nullptr; }), used);
}

TEST_F(SoundLayer, DeactivationPausesWithoutRewindingAndActivationResumes) {
    sSound* sound = sndLoadSound(Write("ramp.wav", soundtest::Ramp(88200)).c_str(), 1);
    sndPlay(sound, 1);
    Step(500);
    sndSetActive(false);
    EXPECT_FALSE(sndIsPlaying(sound));
    EXPECT_TRUE(sound->flags & kSndPausedByDeactivation);
    const uint32_t flags = sound->flags;
    // A second deactivation must not touch the flags, or the mark that tells activation which
    // sounds to resume could be lost.
    sndSetActive(false);
    EXPECT_EQ(sound->flags, flags);
    Step(300);
    EXPECT_EQ(Rms(500, 300), 0.0);
    sndSetActive(true);
    EXPECT_TRUE(sndIsPlaying(sound));
    EXPECT_FALSE(sound->flags & kSndPausedByDeactivation);
    Step(50);
    // 500 ms were heard before the pause, which is 22050 frames. The ramp has not wrapped by then,
    // so the value is the position itself.
    EXPECT_EQ(Left(800, 1)[0], 22050);  // the frame after the last one heard before the pause
}

TEST_F(SoundLayer, TimedFadeOutEndsAfterTheFadeTimeWithOneCallback) {
    sSound* sound = sndLoadSound(Write("level.wav", soundtest::Constant(44100, 10000)).c_str(), 1);
    // The file lasts 1 s and has to sound for 1.2 s, so it is played looping.
    sndPlay(sound, 1);
    Step(200);
    g_calls = 0;
    sndSetNotify(sound, 0x18, CountCall);  // timed fade-out, then stop and notify
    double previous = 1e9;
    for (int ms = 0; ms < 1000; ms += 50) {
        // Looked at before each step, so the call made by the twentieth and last pass does not
        // count here.
        EXPECT_EQ(g_calls, 0) << ms;
        Step(50);
        const double level = Rms(200 + ms, 50);
        EXPECT_LE(level, previous) << ms;
        EXPECT_GT(level, 0) << ms;
        previous = level;
    }
    // Step mixes before it services, so the first window still has the level from before the fade.
    EXPECT_NEAR(Rms(200, 50), 10000, 1);  // heard before the first pass of the fade
    // -5.12 dB is a factor of 10^(-5.12 / 20) = 0.5546, which turns 10000 into 5546.
    EXPECT_NEAR(Rms(200 + 500, 50), 5546,
                1);  // half volume: 255 x 0.5 rounds to 128, -512 hundredths of a dB
    EXPECT_EQ(g_calls, 1);
    // Clock start, plus 200 ms of play, plus the fade time of 1000 ms.
    EXPECT_EQ(g_calledAt, 1000 + 200 + 1000);
    EXPECT_FALSE(sndIsPlaying(sound));
    EXPECT_EQ(sndGetNotifyMode(sound), 0);
    // The fade leaves the sound's own volume at full, so a later play is not silent.
    EXPECT_EQ(sndGetVolume(sound), 1.0f);
    Step(500);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(Rms(1250, 400), 0.0);
}

TEST_F(SoundLayer, EmptyAndUnplayableFilesEndAtOnce) {
    g_calls = 0;
    // Category 0 plays from a static buffer and category 1 from a stream. An empty file must end
    // on both paths although it is played looping, with one call each.
    for (int category : {0, 1}) {
        sSound* empty = sndLoadSound(Fixture("empty.wav").c_str(), category);
        ASSERT_TRUE(empty);
        sndSetNotify(empty, 0x20, CountCall);
        sndPlay(empty, 1);
        EXPECT_FALSE(sndIsPlaying(empty)) << category;
        Step(100);
    }
    EXPECT_EQ(g_calls, 2);
    sSound* zero = sndLoadSound(Fixture("zero_fields.wav").c_str(), 1);
    ASSERT_TRUE(zero);
    sndPlay(zero, 1);
    Step(100);
    EXPECT_FALSE(sndIsPlaying(zero));
    sSound* missing = sndLoadSound("no/such/file.ogg", 1);
    ASSERT_TRUE(missing);
    sndPlay(missing, 1);
    EXPECT_FALSE(sndIsPlaying(missing));
}

TEST_F(SoundLayer, HandlesOutsideTheTableAreIgnored) {
    sSound stranger;
    // One variant gives the object a valid current variant, though it was never entered in the
    // sound table.
    stranger.variants.resize(1);
    sndPlay(&stranger, 1);
    sndSetVolume(&stranger, 0.25f);
    sndPause(&stranger);
    sndSetNotify(&stranger, 0x18, CountCall);
    sndStop(&stranger);
    EXPECT_EQ(stranger.flags, 1u << kSndVariantCountShift);
    EXPECT_EQ(stranger.volume, 1.0f);
    EXPECT_EQ(stranger.callback, nullptr);
    EXPECT_FALSE(sndIsPlaying(&stranger));
    EXPECT_FALSE(sndIsValid(&stranger));
    sndPlay(nullptr, 1);
    EXPECT_EQ(sndGetVolume(nullptr), 1.0f);
    EXPECT_STREQ(sndGetName(nullptr), "");
}

TEST_F(SoundLayer, TwoLoadsPlayTogetherAndAOnceSoundNeverOverlaps) {
    const std::string file = Write("level.wav", soundtest::Constant(44100, 4000));
    sSound* first = sndLoadSound(file.c_str(), 0);
    sSound* second = sndLoadSound(file.c_str(), 0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    sndPlay(first, 1);
    sndPlay(second, 1);
    Step(100);
    // Two handles on one file mix as separate sounds: 4000 + 4000 = 8000.
    EXPECT_NEAR(Rms(50, 50), 8000, 1);

    // Loading a once sound hands out the entry itself and not a copy, so there is nothing to
    // return while it plays; after the stop the same pointer comes back.
    first->flags |= kSndOnce;
    EXPECT_FALSE(sndLoadSound(file.c_str(), 0));  // the once sound itself, busy
    sndStop(first);
    EXPECT_EQ(sndLoadSound(file.c_str(), 0), first);
}

TEST_F(SoundLayer, ReleasedSoundsAreFreedOnceSilent) {
    const std::string file = Write("short.wav", soundtest::Constant(2205, 1000));  // 50 ms
    sSound* sound = sndPlayOnce(file.c_str(), 0);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->flags & kSndAutoRelease);
    // Marked for release but still playing, so this call has to pass over it; the one after the 50
    // ms of data have ended frees it.
    sndFreeReleased();
    EXPECT_TRUE(sndIsValid(sound));  // still playing
    Step(100);
    sndFreeReleased();
    EXPECT_FALSE(sndIsValid(sound));
}

TEST(SoundThread, RefillsStreamsInRealTimeAndEndsWithSndDone) {
    // The dummy driver of the test environment, the real clock and no frame loop: only the thread services.
    test::TempFolder folder;
    const auto file = folder.Write("ramp.wav", soundtest::WavBytes(soundtest::Ramp(88200), 1, 44100));
    sndInit();
    ASSERT_TRUE(sndIsInited());
    sSound* sound = sndLoadSound(file.c_str(), 1);
    sndPlay(sound, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    {
        // The service thread updates these counters, so they are read under the lock.
        SoundLock lock;
        // 500 ms are 44100 bytes; asking for 22050 leaves room for a slow scheduler. More than
        // 0x20000 bytes written proves a refill beyond the first full ring.
        EXPECT_GT(sound->Current().bytesPlayed, 88200u / 4);
        EXPECT_GT(sound->Current().bytesWritten, 0x20000u);
    }
    sndDone();
    EXPECT_FALSE(sndIsInited());
    EXPECT_FALSE(Lib().thread.joinable());
}
