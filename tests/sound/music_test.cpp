#include "engine/media/sound/music.h"

#include <unistd.h>

#include "engine/core/ini/ini.h"
#include "engine/media/sound/sound_lib.h"
#include "engine/media/sound/sound_script.h"
#include "tests/sound/sound_test_support.h"

namespace {

// The game's own sample data: music.ini from the base folder, data/snd/music.ini on demand.
class Music : public soundtest::SoundLayer {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(WAYFORGE_SOURCE_DIR "/assets"), 0);
        SoundLayer::SetUp();
        appMusicInit();
        sndLoadScript("music.ini");
    }
    void TearDown() override {
        appStopAllMusic();
        sndUnloadScript("music.ini");
        appMusicDone();
        iniUnloadAll();
        SoundLayer::TearDown();
    }
    // The playing music sound of that name (a copy of the script's entry), or null.
    static sSound* Playing(const char* name) {
        for (const auto& entry : Lib().table)
            if (entry && entry->Category() == 1 && entry->name == name && SoundIsPlaying(*entry))
                return entry.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(Music, MenuThenALevelTrackCrossFades) {
    appPlayMusic("menu", 1, 1, nullptr);
    sSound* menu = Playing("menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(sndGetNotifyMode(menu), 0x1);  // fades in over the first fade time
    Step(1500);
    appPlayMusic("music2", 1, 1, nullptr);
    EXPECT_EQ(sndGetNotifyMode(menu), 0x18);
    Step(950);
    EXPECT_EQ(Playing("menu"), menu);
    EXPECT_FALSE(Playing("music2"));
    EXPECT_LT(Rms(1500 + 900, 50), Rms(1500 + 100, 50) / 3);  // faded down
    Step(50);
    EXPECT_FALSE(Playing("menu"));
    sSound* level = Playing("music2");
    ASSERT_TRUE(level);
    EXPECT_TRUE(menu->flags & kSndAutoRelease);
    EXPECT_EQ(sndGetNotifyMode(level), 0x1);
    Step(1500);
    EXPECT_GT(Rms(2500 + 1200, 200), 3 * Rms(2500, 50));  // faded up
    EXPECT_TRUE(appIsMusicPlaying());
}

TEST_F(Music, ASecondRequestDuringTheFadeOutReplacesTheQueuedOne) {
    appPlayMusic("menu", 1, 1, nullptr);
    Step(500);
    appPlayMusic("music2", 1, 1, nullptr);
    Step(500);
    appPlayMusic("music3", 1, 1, nullptr);  // the fade-out starts again from full volume
    Step(950);
    EXPECT_TRUE(Playing("menu"));
    Step(50);
    EXPECT_FALSE(Playing("menu"));
    EXPECT_FALSE(Playing("music2"));
    EXPECT_TRUE(Playing("music3"));
}

TEST_F(Music, TheSameNameDuringTheFadeOutFadesBackIn) {
    appPlayMusic("menu", 1, 1, nullptr);
    Step(1500);
    sSound* menu = Playing("menu");
    appPlayMusic("menu", 1, 1, nullptr);  // no fade under way: nothing audible changes
    EXPECT_EQ(sndGetNotifyMode(menu), 0);
    EXPECT_EQ(Playing("menu"), menu);
    appPlayMusic("music1", 1, 1, nullptr);
    Step(500);
    appPlayMusic("menu", 1, 1, nullptr);
    EXPECT_EQ(sndGetNotifyMode(menu), 0x4);  // a timed fade-in from silence
    Step(2000);
    EXPECT_EQ(Playing("menu"), menu);
    EXPECT_FALSE(Playing("music1"));  // the queued track was dropped
    EXPECT_EQ(sndGetNotifyMode(menu), 0);
    EXPECT_GT(Rms(2000 + 1500, 300), 3 * Rms(2000, 50));
}

TEST_F(Music, StopAtOnceOrAfterAFadeOut) {
    appPlayMusic("music1", 1, 1, nullptr);
    Step(200);
    appStopMusic(0);
    EXPECT_FALSE(appIsMusicPlaying());
    appPlayMusic("music1", 1, 1, nullptr);
    Step(1200);
    appStopMusic(8);
    Step(950);
    EXPECT_TRUE(appIsMusicPlaying());
    Step(50);
    EXPECT_FALSE(appIsMusicPlaying());
    appPlayMusic("", 1, 1, nullptr);  // no current track any more
    EXPECT_FALSE(appIsMusicPlaying());
}

TEST_F(Music, TracksOnDemandAndUnknownNames) {
    appPlayMusic("music5", 1, 1, nullptr);  // only in data/snd/music.ini
    EXPECT_TRUE(appIsMusicPlaying());
    EXPECT_TRUE(Playing("music5"));
    appPlayMusic("nosuchtrack", 0, 1, nullptr);
    EXPECT_FALSE(appIsMusicPlaying());
    EXPECT_FALSE(Playing("music5"));
    appPlayMusic("", 1, 1, nullptr);
    EXPECT_FALSE(appIsMusicPlaying());
}

TEST_F(Music, AnEmptyNameReplaysTheTrackThatEnded) {
    appPlayMusic("res/music/music4.ogg", 0, 0, nullptr);  // a file name, without loop: 8 s
    EXPECT_TRUE(appIsMusicPlaying());
    Step(8100);
    EXPECT_FALSE(appIsMusicPlaying());
    appPlayMusic("", 0, 0, nullptr);
    EXPECT_TRUE(appIsMusicPlaying());
}
