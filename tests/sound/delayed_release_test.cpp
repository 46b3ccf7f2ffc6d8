/*
 * Gives two playing sounds a countdown in the release table and checks that a spent one stops its
 * sound, marks it for automatic release and leaves the other entry alone.
 */
#include "engine/media/sound/delayed_release.h"

#include "tests/sound/sound_test_support.h"

using soundtest::SoundLayer;

TEST_F(SoundLayer, DelayedReleaseStopsOnTheFirstFrameAfterItsTimeRanOut) {
    const std::string file = Write("long.wav", soundtest::Constant(88200, 1000));
    sSound* ringing = sndLoadSound(file.c_str(), 0);
    sSound* other = sndLoadSound(file.c_str(), 0);
    sndPlay(ringing, 1);
    sndPlay(other, 1);
    auto& releases = GetDelayedSoundReleases();
    EXPECT_EQ(releases[ringing], 0.0f);  // a new entry starts at 0
    releases[ringing] = 0.5f;
    releases[other] = 5.0f;
    // Thirty frames of 1/60 s use up the 0.5 s, yet the sound must still play until the update
    // that follows them.
    for (int frame = 1; frame <= 30; ++frame) {
        UpdateDelayedSoundReleases(1.0f / 60.0f);
        ASSERT_TRUE(sndIsPlaying(ringing)) << frame;
    }
    UpdateDelayedSoundReleases(1.0f / 60.0f);  // the 31st frame
    EXPECT_FALSE(sndIsPlaying(ringing));
    EXPECT_TRUE(ringing->flags & kSndAutoRelease);
    EXPECT_EQ(releases.size(), 1u);
    EXPECT_TRUE(sndIsPlaying(other));
    sndFreeReleased();
    EXPECT_FALSE(sndIsValid(ringing));
    releases[other] = -1.0f;
    UpdateDelayedSoundReleases(1.0f / 60.0f);
    EXPECT_EQ(releases.size(), 0u);
}
