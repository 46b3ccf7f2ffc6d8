// Sound actors on the capture sink with a stepped clock: file names and volumes, plain and
// delayed loops, the time scale, the hand-over at deletion, and PlaySoundEffect.
#include "src/engine/sound_actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/media/sound/delayed_release.h"
#include "mflect/type_info.h"
#include "src/engine/utils/sound_effect.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/reflection_documents.h"

namespace {

using Engine::SoundActor;

class SoundActors : public soundtest::SoundLayer {
protected:
    void SetUp() override {
        GetDelayedSoundReleases();  // before the effects' cache, as the program does
        SoundLayer::SetUp();
    }
    // The sounds handed over by the test's actors are released before the layer stops.
    void TearDown() override {
        for (int frame = 0; frame < 100; ++frame) UpdateDelayedSoundReleases(0.1f);
        ASSERT_EQ(GetDelayedSoundReleases().size(), 0u);
        SoundLayer::TearDown();
    }
    // Updates the actor in 16 ms steps for the seconds and returns the times (in steps) at
    // which a play started.
    std::vector<int> PlayStarts(SoundActor& actor, float seconds) {
        std::vector<int> starts;
        bool wasPlaying = sndIsPlaying(actor.GetSound());
        for (int step = 1; step <= static_cast<int>(seconds / 0.016f); ++step) {
            actor.Update(0.016f);
            const bool playing = sndIsPlaying(actor.GetSound());
            if (playing && !wasPlaying) starts.push_back(step);
            wasPlaying = playing;
            sink.AdvanceMilliseconds(16);
            soundtest::g_clock += 16;
            sndUpdate(0);
            wasPlaying = sndIsPlaying(actor.GetSound());
        }
        return starts;
    }
};

TEST_F(SoundActors, SetFilenameFindsTheFileAndTakesTheManifestsVolumeByTheFullKey) {
    struct Case {
        const char* name;
        const char* filename;
        float volume;
    };
    const Case cases[] = {
        {"click", "res/sounds/click.ogg", 1.0f},
        {"res/sounds/click.ogg", "res/sounds/click.ogg", 0.8f},
        {"res/sounds/ambient_loop.ogg", "res/sounds/ambient_loop.ogg", 0.5f},
        {"res/sounds/click.wav", "res/sounds/click.wav", 1.0f},
        {"no_such_sound", "", 1.0f},
    };
    for (const Case& c : cases) {
        SoundActor actor;
        actor.SetFilename(c.name);
        EXPECT_EQ(actor.GetFilename(), c.filename) << c.name;
        EXPECT_FLOAT_EQ(actor.Volume, c.volume) << c.name;
    }
    SoundActor actor;
    actor.SetFilename("click");
    actor.SetFilename("");  // nothing but the volume look-up
    EXPECT_EQ(actor.GetFilename(), "res/sounds/click.ogg");
}

TEST_F(SoundActors, ALoopWithoutDelaysPlaysLoopingAndItsUpdateDoesNothing) {
    SoundActor actor;
    actor.SetFilename("click");
    actor.SetLoop(true);
    actor.Play();
    ASSERT_NE(actor.GetSound(), nullptr);
    EXPECT_TRUE(actor.GetSound()->flags & kSndLoop);
    EXPECT_EQ(PlayStarts(actor, 1.0f), (std::vector<int>{}));  // no restarts: it plays on
    EXPECT_TRUE(sndIsPlaying(actor.GetSound()));
    EXPECT_GT(Rms(900, 100), 0.0);
    actor.Stop();
    EXPECT_FALSE(sndIsPlaying(actor.GetSound()));
    EXPECT_FALSE(actor.IsPlaying());
}

TEST_F(SoundActors, ADelayedLoopPlaysAfterThePreDelayThenEveryCycle) {
    struct Case {
        float timeScale;
        std::vector<int> starts;  // in 16 ms steps
    };
    // The first play after about 1 s (63 steps of 0.016 s and the one that plays), then one
    // every 3 s (189 steps, each delay counting past its end by a step); at half speed about
    // twice as long (125 and 376 steps).
    const Case cases[] = {{1.0f, {64, 253, 442, 631}}, {0.5f, {126, 502}}};
    for (const Case& c : cases) {
        SoundActor actor;
        test::Read(&actor, "SoundActor",
                   R"({"Filename": "click", "Loop": "true", "PreDelay": "1", "PostDelay": "2"})");
        actor.SetTimeScale(&c.timeScale);
        EXPECT_EQ(PlayStarts(actor, 2.0f), (std::vector<int>{})) << "not yet started";
        actor.Play();
        EXPECT_FALSE(sndIsPlaying(actor.GetSound()));  // Play only arms a delayed loop
        EXPECT_EQ(PlayStarts(actor, 10.5f), c.starts) << c.timeScale;
    }
}

TEST_F(SoundActors, SmallDelaysMakeNoDelayedLoop) {
    SoundActor actor;
    test::Read(&actor, "SoundActor", R"({"Filename": "click", "Loop": "true", "PreDelay": "0.01"})");
    actor.Play();
    EXPECT_TRUE(sndIsPlaying(actor.GetSound()));  // a plain loop
    SoundActor delayed;
    test::Read(&delayed, "SoundActor", R"({"Filename": "click", "Loop": "true", "PostDelay": "0.011"})");
    delayed.Play();
    EXPECT_FALSE(sndIsPlaying(delayed.GetSound()));
}

TEST_F(SoundActors, ADeletedActorHandsItsSoundToTheDelayedReleaseList) {
    auto actor = std::make_unique<SoundActor>();
    EXPECT_FLOAT_EQ(actor->AfterDeathLifetime, 0.5f);
    actor->SetFilename("click");
    actor->Play();
    sSound* sound = actor->GetSound();
    actor.reset();
    auto& releases = GetDelayedSoundReleases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_FLOAT_EQ(releases[sound], 0.5f);
    EXPECT_TRUE(sndIsPlaying(sound));  // it rings on
    for (int frame = 0; frame < 32; ++frame) UpdateDelayedSoundReleases(1.0f / 60.0f);
    EXPECT_EQ(releases.size(), 0u);
    SoundActor never;  // a sound never played hands nothing over
}

TEST_F(SoundActors, PlaySoundEffectMakesOneActorAndOneHandlePerName) {
    SoundActor* first = Engine::Utils::PlaySoundEffect("res/sounds/click.ogg");
    sSound* sound = first->GetSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sndIsPlaying(sound));
    EXPECT_FLOAT_EQ(sndGetVolume(sound), 0.8f);
    SoundActor* second = Engine::Utils::PlaySoundEffect("res/sounds/click.ogg");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetSound(), sound);
    SoundActor* other = Engine::Utils::PlaySoundEffect("click");  // another name, another actor
    EXPECT_NE(other, first);
    EXPECT_FLOAT_EQ(other->Volume, 1.0f);
}

}  // namespace
