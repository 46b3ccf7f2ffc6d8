/*
 * Loads sound scripts written for each test and checks the entries they produce. The fixture first
 * writes nine WAV files, and Script puts their paths into the ini text and saves it. A script is
 * then loaded whole, with its sounds fetched by section name, or one section is loaded directly.
 * Since each file has its own constant level, the captured output tells which one was played.
 */
#include "engine/media/sound/sound_script.h"

#include "engine/core/ini/ini.h"
#include "engine/media/sound/sound_lib.h"
#include "tests/sound/sound_test_support.h"

using soundtest::SoundLayer;

namespace {

class SoundScript : public SoundLayer {
protected:
    void SetUp() override {
        SoundLayer::SetUp();
        // File n holds 100 ms at level 1000 x n; index 0 of the array stays empty.
        for (int i = 1; i <= 9; ++i)
            files_[i] = Write("step" + std::to_string(i) + ".wav",
                              soundtest::Constant(4410, static_cast<int16_t>(1000 * i)));
    }
    void TearDown() override {
        iniUnloadAll();
        SoundLayer::TearDown();
    }
    // Replaces @1 to @9 by the paths of the fixture's files. Each call saves under a new number,
    // so two scripts of one test never share a path.
    std::string Script(const std::string& text) {
        std::string body = text;
        for (int i = 9; i >= 1; --i) {
            const std::string key = "@" + std::to_string(i);
            for (size_t at; (at = body.find(key)) != std::string::npos;)
                body.replace(at, key.size(), files_[i]);
        }
        return folder.Write("script" + std::to_string(++scripts_) + ".ini", body).string();
    }
    std::string files_[10];
    int scripts_ = 0;
};

}  // namespace

TEST_F(SoundScript, SectionsWithAFileTakeTheirKeysWithMainAsFallback) {
    const std::string script = Script(
        "[main]\r\nloop=1\r\nmaxvolume=0.7\r\n"
        "[click]\r\nsound=@1\r\nmode=0\r\n"
        "[quiet]\r\nname=@2\r\nloop=0\r\nminvolume=0.2\r\nmaxfrq=0\r\n"
        "[track]\r\nname=@2\r\nsound=@3\r\nmusic=@4\r\nmode=1\r\nonce=1\r\nmaxfrq=2\r\nminfrq=0.5\r\nr="
        "3\r\n");
    sndLoadScript(script.c_str());
    // Section names match in any case. This section sets neither loop nor maxvolume, so both come
    // from [main].
    sSound* click = sndLoadSound("CLICK", 0);
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->flags & kSndLoop);
    EXPECT_EQ(click->variants[0].file, files_[1]);
    EXPECT_FLOAT_EQ(click->variants[0].maxVolume, 0.7f);

    sSound* quiet = sndLoadSound("quiet", 0);
    EXPECT_FALSE(quiet->flags & kSndLoop);
    EXPECT_EQ(quiet->variants[0].file, files_[2]);
    EXPECT_FLOAT_EQ(quiet->variants[0].minVolume, 0.2f);
    // The section's maxfrq=0 does not stay 0: both ends of the range load as 1, which is normal
    // speed.
    EXPECT_EQ(quiet->variants[0].minFrequency, 1.0f);
    EXPECT_EQ(quiet->variants[0].maxFrequency, 1.0f);

    // The category 5 asked for here has no effect, since the entry keeps the one from its mode=1.
    sSound* track = sndLoadSound("track", 5);  // a once sound: the entry itself
    ASSERT_TRUE(track);
    EXPECT_EQ(track->Category(), 1);
    EXPECT_TRUE(track->flags & kSndOnce);
    // Of the three file keys in this section, music wins over sound and name.
    EXPECT_EQ(track->variants[0].file, files_[4]);
    EXPECT_TRUE(track->variants[0].reader);  // music streams
    EXPECT_FLOAT_EQ(track->variants[0].minFrequency, 0.5f);
    EXPECT_FLOAT_EQ(track->variants[0].maxFrequency, 2.0f);
    // The key r=3 is stored as its square.
    EXPECT_EQ(track->variants[0].rSquared, 9);
    EXPECT_EQ(sndLoadSound("main", 0), nullptr);  // [main] only gives defaults
}

TEST_F(SoundScript, PanAndMaxVolumeAboveOneLoadAsOneAfterAWarning) {
    const std::string script = Script("[loud]\r\nsound=@1\r\npan=2\r\nmaxvolume=1.5\r\n");
    sSound* loud = sndLoadScriptSound(script.c_str(), "loud");
    ASSERT_TRUE(loud);
    EXPECT_EQ(loud->variants[0].pan, 1.0f);
    EXPECT_EQ(loud->variants[0].maxVolume, 1.0f);
    EXPECT_FALSE(sndLoadScriptSound(nullptr, "loud"));
    EXPECT_FALSE(sndLoadScriptSound(script.c_str(), nullptr));
}

TEST_F(SoundScript, VariantSetsChooseFromTheGeneratorAndAgainAfterEachPlay) {
    const std::string script = Script(
        "[steps]\r\nevent0=step1\r\nevent1=step2\r\nevent2=step3\r\nmode=1\r\nloop=1\r\n"
        "[step1]\r\nsound=@1\r\n[step2]\r\nsound=@2\r\n[step3]\r\nsound=@3\r\n"
        "[byname]\r\nname0=step1\r\n[cut]\r\nevent0=\r\nname0=step1\r\n"
        "[nine]\r\nevent0=step1\r\nevent1=step1\r\nevent2=step1\r\nevent3=step1\r\nevent4=step1\r\n"
        "event5=step1\r\nevent6=step1\r\nevent7=step1\r\nevent8=step1\r\n");
    // Must be set before the load, because loading already draws the first variant.
    Lib().randomState = 125423;  // the generator's state at program start
    sSound* steps = sndLoadScriptSection(script.c_str(), "steps");
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->VariantCount(), 3);
    // The generator from 125423 gives the indices 1, 2, 1, 2 for three variants.
    EXPECT_EQ(steps->CurrentVariant(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps->variants[i].file, files_[i + 1]);
    sndPlay(steps, 1);
    Step(150);  // 100 ms of the 2000 level, then the next variant
    // Index 1 is the second file, at level 2000.
    EXPECT_NEAR(Rms(0, 100), 2000, 1);
    EXPECT_EQ(steps->CurrentVariant(), 2);
    EXPECT_TRUE(sndIsPlaying(steps));
    Step(100);
    // Index 2 is the third file, at level 3000, and this window lies within its play.
    EXPECT_NEAR(Rms(150, 50), 3000, 1);
    EXPECT_EQ(steps->CurrentVariant(), 1);

    EXPECT_EQ(sndLoadScriptSection(script.c_str(), "byname")->VariantCount(), 1);
    EXPECT_EQ(sndLoadScriptSection(script.c_str(), "byname")->variants[0].file, files_[1]);
    // An event0 key that is present but empty still takes precedence over name0, so the variant
    // has no file.
    EXPECT_TRUE(sndLoadScriptSection(script.c_str(), "cut")->variants[0].file.empty());
    // The section lists nine events, but a set takes no more than eight.
    EXPECT_EQ(sndLoadScriptSection(script.c_str(), "nine")->VariantCount(), 8);
}

TEST_F(SoundScript, UnloadFreesTheScriptsOwnEntriesOnly) {
    const std::string script = Script("[click]\r\nsound=@1\r\n[other]\r\nsound=@2\r\n");
    sndUnloadScript(script.c_str());  // never loaded: frees nothing
    // Takes the first slot, so the script's entries land behind it. Freeing it later opens that
    // slot for a copy.
    sSound* placeholder = sndLoadSound(files_[5].c_str(), 0);
    sndLoadScript(script.c_str());
    sSound* own = sndLoadSound("click", 0);  // a copy, made before the placeholder's slot is free
    sndFreeSound(own);
    sndFreeSound(placeholder);
    // The copy a caller holds now sits in a slot before the script's own entry.
    sSound* held = sndLoadSound("click", 0);
    ASSERT_TRUE(held);
    // The copy has the same name as the script's entry and comes first in the table, so an unload
    // that went by the first match would free the caller's sound.
    EXPECT_EQ(TableIndex(held), 0);
    sndUnloadScript(script.c_str());
    EXPECT_TRUE(sndIsValid(held));
    EXPECT_EQ(sndLoadSound("other", 0), nullptr);
    // The copy must not depend on the entry it was made from, which is gone by now.
    sndPlay(held, 0);
    EXPECT_TRUE(sndIsPlaying(held));
}
