// The profile's volumes through the sound layer's categories, and the level-record queries.
#include <gtest/gtest.h>

#include "tests/shell/profile_fixture.h"

namespace {

using test::ProfileTest;
using ProfileVolumes = ProfileTest;

// Switching off forgets the old volume: music at 0.2 comes back at 0.7 and sound at 0.4 comes back
// at 1.0. For music, off also writes 0 into the profile's own field, not just into the sound
// category.
TEST_F(ProfileVolumes, TurningMusicOffAndOnRestoresSevenTenths) {
    Profile profile;
    profile.music = 0.2f;
    profile.SetMusicEnabled(false);
    EXPECT_EQ(profile.music, 0.0f);
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryMusic), 0.0f);
    profile.SetMusicEnabled(true);
    EXPECT_FLOAT_EQ(profile.music, 0.7f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSndCategoryMusic), 0.7f);

    profile.sound = 0.4f;
    profile.SetSoundEnabled(false);
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryEffects), 0.0f);
    profile.SetSoundEnabled(true);
    EXPECT_EQ(profile.sound, 1.0f);
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryEffects), 1.0f);
}

TEST_F(ProfileVolumes, TheMasterGateHoldsBothCategoriesAtZeroAndKeepsTheValues) {
    Profile profile;
    profile.music = 0.3f;
    profile.sound = 0.6f;
    profile.ApplyVolumes();
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSndCategoryMusic), 0.3f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSndCategoryEffects), 0.6f);

    // The gate changes what ApplyVolumes sends to the sound layer, while the fields keep 0.3 and
    // 0.6 for the time it opens again.
    profile.isMaster = false;
    profile.ApplyVolumes();
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryMusic), 0.0f);
    EXPECT_EQ(sndGetCategoryVolume(kSndCategoryEffects), 0.0f);
    EXPECT_FLOAT_EQ(profile.music, 0.3f);
    EXPECT_FLOAT_EQ(profile.sound, 0.6f);
}

TEST(ProfileRecords, TheLastAvailableLevelEndsAtTheFirstLockedOne) {
    Profile profile;
    EXPECT_EQ(profile.GetLastAvailableLevel(), -1);
    // The values run 1, 2, 3, 1, 2 for levels 0 to 4, so a nonzero compl_ counts as unlocked
    // whatever its size. Level 9 lies behind the gap at 5, so the answer is 4.
    for (int level = 0; level < 5; ++level) profile.GetLevelRecord(level)->compl_ = level % 3 + 1;
    profile.GetLevelRecord(9)->compl_ = 1;
    EXPECT_EQ(profile.GetLastAvailableLevel(), 4);
    profile.mode = Game::EGameMode::HARD;
    EXPECT_EQ(profile.GetLastAvailableLevel(), -1);  // another mode's records
}

TEST(ProfileRecords, TheTotalScoreCountsFinishedLevelsButTheOneLeftOut) {
    Profile profile;
    profile.GetLevelRecord(1)->score = 50;  // available only
    profile.GetLevelRecord(2)->compl_ = 2;
    profile.GetLevelRecord(2)->score = 100;
    profile.GetLevelRecord(3)->compl_ = 3;
    profile.GetLevelRecord(3)->score = 1000;
    // The argument is the level to leave out: level 1 is unfinished and level 3 is skipped, which
    // leaves 100. No level has number -1, so that call adds 100 and 1000.
    EXPECT_EQ(profile.GetTotalScore(3), 100);
    EXPECT_EQ(profile.GetTotalScore(-1), 1100);
}

TEST(ProfileRecordsDeathTest, ALevelOutsideTheModeIsFatal) {
    Profile profile;
    // LEVEL_COUNT is the first number past the end, so both bounds are tested right at their edge.
    EXPECT_DEATH(profile.GetLevelRecord(LEVEL_COUNT), "levelNumber < LEVEL_COUNT");
    EXPECT_DEATH(profile.GetLevelRecord(-1), "levelNumber >= 0");
}

}  // namespace
