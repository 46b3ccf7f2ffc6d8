// The options box clicked and dragged as a player does: every switch with what it shows and
// changes in the profile and the sound categories, the sliders with their one thumb, the
// language button re-translating the windows, and Ok, Esc and Enter.
#include "src/shell/options_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/config/user_folders.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/system/native_path.h"
#include "src/engine/localize.h"
#include "src/engine/rich_text.h"
#include "src/engine/slider.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "src/shell/scoreboard_screen.h"
#include "src/shell/tutorial_manager.h"
#include "tests/level/level_files.h"
#include "tests/shell_boxes/box_screen.h"
#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace {

// Both indices go last in sndSetCategoryVolume, after the volume.
constexpr int kSoundCategory = 0, kMusicCategory = 1;

// The button of each switch pair shown while its option is on (or, for the cursor, the full
// screen and the effects, while a click turns it off), and its partner.
constexpr std::array<std::array<const char*, 2>, 6> kPairs = {{{"EnableMusic", "DisableMusic"},
                                                               {"EnableSound", "DisableSound"},
                                                               {"EnableSound1", "DisableSound1"},
                                                               {"DisableCursor", "EnableCursor"},
                                                               {"DisableFullscreen", "EnableFullscreen"},
                                                               {"DisableEffects", "EnableEffects"}}};

// Starts from a default profile with music at 0.4 and sound at 0.6. These differ from each other
// and from the 0.7 and 1.0 that the switches restore, so an assertion can tell a kept volume from
// a restored one and music from sound.
class OptionsBox : public test::ShellBoxTest {
protected:
    void SetUp() override {
        ShellBoxTest::SetUp();
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->music = 0.4f;
        GetCurrentProfile()->sound = 0.6f;
        // Assigning the profile's fields does not reach the sound layer, so the categories get the
        // same values by hand. Without this a test could read a volume left behind by an earlier
        // one.
        sndSetCategoryVolume(0.6f, kSoundCategory);
        sndSetCategoryVolume(0.4f, kMusicCategory);
        tutorialEnabled = true;
        FullscreenToggleRequested = false;
        appSetVideoFlags(0);
    }
    void TearDown() override {
        // The windows go first, while the state they were opened with still stands. The video
        // flags, the request and the tutorial switch are globals that outlive the test, so they
        // are put back for the next one.
        ShellBoxTest::TearDown();
        appSetVideoFlags(0);
        FullscreenToggleRequested = false;
        tutorialEnabled = true;
        *GetCurrentProfile() = Profile{};
    }
    OptionsScreen* OpenBox() { return Open(new OptionsScreen); }
    // The cast is unchecked, so the name must be that of a slider in the box.
    static Engine::Slider* SliderOf(OptionsScreen* box, const char* name) {
        return static_cast<Engine::Slider*>(box->GetRoot()->FindChild(name, false));
    }
    // Which button of each pair shows: 0 the first of kPairs, 1 the second; -1 both or neither.
    static std::array<int, 6> Shown(OptionsScreen* box) {
        std::array<int, 6> shown{};
        for (size_t i = 0; i < kPairs.size(); ++i) {
            const bool first = box->GetButton(kPairs[i][0])->IsVisible();
            const bool second = box->GetButton(kPairs[i][1])->IsVisible();
            // Equal visibility means that both buttons show or both are hidden. The -1 for that
            // matches no expected value in these tests, which are 0 or 1, so a broken pair fails
            // the comparison.
            shown[i] = first == second ? -1 : (first ? 0 : 1);
        }
        return shown;
    }
    // The middle of the slider's thumb on the screen.
    static Deku2D::Vector2 ThumbCentre(Engine::Slider* slider) {
        const Engine::SpriteActor& thumb = *slider->GetThumb();
        // The position is taken as the thumb's top left corner, so half the size leads to the
        // middle, where a press is sure to land on it.
        return {thumb.GetRenderState().Position.x + thumb.Size.x / 2.0f,
                thumb.GetRenderState().Position.y + thumb.Size.y / 2.0f};
    }
    // Drags the slider's thumb to the height and lets it go.
    void Drag(Engine::Slider* slider, float toY) {
        // The thumb's place is read afresh on each call, so a second drag starts where the first
        // one left it. The pointer moves onto the thumb before the press and keeps its x during
        // the drag.
        const Deku2D::Vector2 thumb = ThumbCentre(slider);
        MoveTo(thumb.x, thumb.y);
        Press(thumb.x, thumb.y);
        MoveTo(thumb.x, toY);
        Release(thumb.x, toY);
        // The drawing pass in this step gives the thumb its new place. ThumbCentre would otherwise
        // still read the old one.
        Step();
    }
};

// One row of the switch table: the button to click, the profile state to start from, and
// everything expected after that single click. The fields from shown on are results, not inputs.
struct SwitchCase {
    const char* click;
    // Runs after the volumes are set to 0.4 and 0.6. It must leave the profile in a state where
    // the clicked button is the visible one, because Click fails on a hidden button: DisableMusic
    // shows only once music is off.
    std::function<void(Profile&)> before;
    // Indices as Shown returns them, in the order of kPairs. The untouched default is {0, 0, 0, 0,
    // 1, 0}: the fourth index after the first is 1 because the program starts windowed and offers
    // EnableFullscreen.
    std::array<int, 6> shown;
    bool isMusic, isSound, isAudio, customCursor, effects;
    float music, sound;
    // Volumes of the sound and music categories, values of the sound and music sliders.
    float soundCategory, musicCategory, soundSlider, musicSlider;
};

TEST_F(OptionsBox, EachSwitchShowsItsPartnerAndChangesTheProfileTheCategoriesAndTheSliders) {
    const auto none = [](Profile&) {};
    // The button names tell what is on now, not what the click does: EnableSound1 turns all audio
    // off, so the first three pairs become 1 and both volumes 0. DisableSound1 turns everything
    // back on at 0.7 for music and 1.0 for sound, not at the 0.4 and 0.6 set before.
    // EnableFullscreen changes pair 4 alone and no profile value.
    const SwitchCase cases[] = {
        {"EnableMusic",
         none,
         {1, 0, 0, 0, 1, 0},
         false,
         true,
         true,
         true,
         true,
         0.0f,
         0.6f,
         0.6f,
         0.0f,
         0.6f,
         0.0f},
        {"DisableMusic",
         [](Profile& p) { p.isMusic = false, p.music = 0.0f; },
         {0, 0, 0, 0, 1, 0},
         true,
         true,
         true,
         true,
         true,
         0.7f,
         0.6f,
         0.6f,
         0.7f,
         0.6f,
         0.7f},
        {"EnableSound",
         none,
         {0, 1, 0, 0, 1, 0},
         true,
         false,
         true,
         true,
         true,
         0.4f,
         0.0f,
         0.0f,
         0.4f,
         0.0f,
         0.4f},
        {"DisableSound",
         [](Profile& p) { p.isSound = false, p.sound = 0.0f; },
         {0, 0, 0, 0, 1, 0},
         true,
         true,
         true,
         true,
         true,
         0.4f,
         1.0f,
         1.0f,
         0.4f,
         1.0f,
         0.4f},
        {"EnableSound1",
         none,
         {1, 1, 1, 0, 1, 0},
         false,
         false,
         false,
         true,
         true,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         0.0f},
        {"DisableSound1",
         [](Profile& p) { p.isAudio = p.isMusic = p.isSound = false, p.music = p.sound = 0.0f; },
         {0, 0, 0, 0, 1, 0},
         true,
         true,
         true,
         true,
         true,
         0.7f,
         1.0f,
         1.0f,
         0.7f,
         1.0f,
         0.7f},
        {"DisableCursor",
         none,
         {0, 0, 0, 1, 1, 0},
         true,
         true,
         true,
         false,
         true,
         0.4f,
         0.6f,
         0.6f,
         0.4f,
         0.6f,
         0.4f},
        {"EnableCursor",
         [](Profile& p) { p.customCursor = false; },
         {0, 0, 0, 0, 1, 0},
         true,
         true,
         true,
         true,
         true,
         0.4f,
         0.6f,
         0.6f,
         0.4f,
         0.6f,
         0.4f},
        {"EnableFullscreen",
         none,
         {0, 0, 0, 0, 0, 0},
         true,
         true,
         true,
         true,
         true,
         0.4f,
         0.6f,
         0.6f,
         0.4f,
         0.6f,
         0.4f},
        {"DisableEffects",
         none,
         {0, 0, 0, 0, 1, 1},
         true,
         true,
         true,
         true,
         false,
         0.4f,
         0.6f,
         0.6f,
         0.4f,
         0.6f,
         0.4f},
        {"EnableEffects",
         [](Profile& p) { p.effectsEnabled = false; },
         {0, 0, 0, 0, 1, 0},
         true,
         true,
         true,
         true,
         true,
         0.4f,
         0.6f,
         0.6f,
         0.4f,
         0.6f,
         0.4f},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.click);
        Profile& profile = *GetCurrentProfile();
        // The assignment overwrites the current profile in place, so the reference stays valid and
        // no change from the previous row survives.
        profile = Profile{};
        profile.music = 0.4f;
        profile.sound = 0.6f;
        c.before(profile);
        // Must follow before(), which may have set a volume to 0. The categories then agree with
        // the profile when the box opens.
        sndSetCategoryVolume(profile.sound, kSoundCategory);
        sndSetCategoryVolume(profile.music, kMusicCategory);
        // The DisableEffects row ends with this false, and the EnableEffects row after it must not
        // inherit that.
        tutorialEnabled = true;
        OptionsScreen* box = OpenBox();
        Click(box, c.click);
        // The rows after EnableFullscreen expect pair 4 at 1 again although the loop does not
        // reset the video flags. The chosen mode therefore belongs to the box and is lost when the
        // box goes without Ok.
        EXPECT_EQ(Shown(box), c.shown);
        EXPECT_EQ(profile.isMusic, c.isMusic);
        EXPECT_EQ(profile.isSound, c.isSound);
        EXPECT_EQ(profile.isAudio, c.isAudio);
        EXPECT_EQ(profile.customCursor, c.customCursor);
        EXPECT_EQ(profile.effectsEnabled, c.effects);
        // The effects switch drives the tutorial too, so both are compared with the same expected
        // value.
        EXPECT_EQ(tutorialEnabled, c.effects);
        EXPECT_FLOAT_EQ(profile.music, c.music);
        EXPECT_FLOAT_EQ(profile.sound, c.sound);
        EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSoundCategory), c.soundCategory);
        EXPECT_FLOAT_EQ(sndGetCategoryVolume(kMusicCategory), c.musicCategory);
        EXPECT_FLOAT_EQ(SliderOf(box, "SoundSlider")->value_, c.soundSlider);
        EXPECT_FLOAT_EQ(SliderOf(box, "MusicSlider")->value_, c.musicSlider);
        // The opener must be empty again before the next row opens its own box.
        opener->RemoveChildWindow(box);
    }
}

TEST_F(OptionsBox, TheBoxOpensShowingTheProfilesSwitchesAndVolumes) {
    Profile& profile = *GetCurrentProfile();
    // The music volume stays at 0.4 here and just the flag is cleared. The slider must still show
    // 0, so it follows the flag as well as the volume.
    profile.isMusic = false;
    profile.customCursor = false;
    profile.effectsEnabled = false;
    appSetVideoFlags(1);
    OptionsScreen* box = OpenBox();
    // Music off gives 1 in pair 0, the plain cursor 1 in pair 3 and effects off 1 in pair 5. Video
    // flags of 1 mean full screen, so pair 4 shows DisableFullscreen, its index 0, where a
    // windowed start shows 1.
    EXPECT_EQ(Shown(box), (std::array<int, 6>{1, 0, 0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(SliderOf(box, "MusicSlider")->value_, 0.0f);
    EXPECT_FLOAT_EQ(SliderOf(box, "SoundSlider")->value_, 0.6f);
    // The effects switch shows off while the tutorial, which every start turns on, stays on.
    EXPECT_TRUE(tutorialEnabled);
}

TEST_F(OptionsBox, EachSliderHasOneThumbThatFollowsADragAlongItsTrack) {
    OptionsScreen* box = OpenBox();
    for (const char* name : {"SoundSlider", "MusicSlider"}) {
        SCOPED_TRACE(name);
        Engine::Slider* slider = SliderOf(box, name);
        ASSERT_NE(slider, nullptr);
        int thumbs = 0;
        // The callback returns false for every actor, so the search never stops at a match and
        // visits the whole subtree. It serves as a counter and its result is not used.
        slider->FindChildIf(
            [&](Engine::Actor* actor) {
                auto* sprite = dynamic_cast<Engine::SpriteActor*>(actor);
                thumbs += sprite != nullptr && sprite->GetSpriteId() == "SUB_SLIDER";
                return false;
            },
            true);
        EXPECT_EQ(thumbs, 1);
        // Taken before the drag as the reference for the check that the thumb keeps to its column.
        const float x = ThumbCentre(slider).x;
        // The slider runs upwards. Height 395 gives 0.5 and 468, used in the next test, gives
        // 0.25, so 73 units make a quarter. On that straight scale the value reaches 0 at 541.
        Drag(slider, 395.0f);
        EXPECT_FLOAT_EQ(slider->value_, 0.5f);
        EXPECT_FLOAT_EQ(ThumbCentre(slider).y, 395.0f);
        EXPECT_FLOAT_EQ(ThumbCentre(slider).x, x);
    }
    // The two thumbs stand in different columns, so a thumb placed on the other slider's track
    // would be noticed here.
    EXPECT_FLOAT_EQ(ThumbCentre(SliderOf(box, "MusicSlider")).x, 293.0f);
    EXPECT_FLOAT_EQ(ThumbCentre(SliderOf(box, "SoundSlider")).x, 725.0f);
}

TEST_F(OptionsBox, TheMusicSliderAtTheBottomTurnsMusicOffAndUpAgainOnAtTheDraggedVolume) {
    OptionsScreen* box = OpenBox();
    Engine::Slider* slider = SliderOf(box, "MusicSlider");
    // 600 lies below the end of the track, so the value stops at 0 instead of going negative.
    // Reaching 0 also clears isMusic and swaps the button, just as a click on the switch would.
    Drag(slider, 600.0f);
    Profile& profile = *GetCurrentProfile();
    EXPECT_FALSE(profile.isMusic);
    EXPECT_FLOAT_EQ(profile.music, 0.0f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kMusicCategory), 0.0f);
    EXPECT_EQ(Shown(box)[0], 1);
    // Leaving 0 turns music on again, but at the dragged 0.25. The switch button would have set
    // 0.7, so the slider must not take that path.
    Drag(slider, 468.0f);
    EXPECT_TRUE(profile.isMusic);
    EXPECT_FLOAT_EQ(profile.music, 0.25f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kMusicCategory), 0.25f);
    EXPECT_EQ(Shown(box)[0], 0);
    // The sliders leave the all-audio switch alone.
    EXPECT_TRUE(profile.isAudio);
    EXPECT_EQ(Shown(box)[2], 0);
}

TEST_F(OptionsBox, WithTheMasterGateOffValuesAndFlagsChangeButBothCategoriesStaySilent) {
    Profile& profile = *GetCurrentProfile();
    profile.isMaster = false;
    // With the gate closed both categories are at 0, as ApplyVolumes would leave them. SetUp had
    // set them to 0.6 and 0.4.
    sndSetCategoryVolume(0.0f, kSoundCategory);
    sndSetCategoryVolume(0.0f, kMusicCategory);
    OptionsScreen* box = OpenBox();
    // The drag reaches the profile as 0.5 but must not reach the sound category, which is checked
    // at the end.
    Drag(SliderOf(box, "SoundSlider"), 395.0f);
    EXPECT_FLOAT_EQ(profile.sound, 0.5f);
    // Off and on again restores 0.7 in the profile although nothing can be heard, so the flags and
    // fields work without regard to the gate.
    Click(box, "EnableMusic");
    EXPECT_FALSE(profile.isMusic);
    Click(box, "DisableMusic");
    EXPECT_TRUE(profile.isMusic);
    EXPECT_FLOAT_EQ(profile.music, 0.7f);
    // Ok is part of the test because it is one more point at which volumes could be sent to the
    // sound layer.
    Click(box, "Ok");
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSoundCategory), 0.0f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kMusicCategory), 0.0f);
}

TEST_F(OptionsBox, AllAudioOffAndOnAgainRestoresTheStandardVolumes) {
    OptionsScreen* box = OpenBox();
    // Puts music at 0.5, a value that is neither the starting 0.4 nor the standard 0.7. After off
    // and on, 0.5 would mean that the old volume was remembered.
    Drag(SliderOf(box, "MusicSlider"), 395.0f);
    Click(box, "EnableSound1");
    Click(box, "DisableSound1");
    const Profile& profile = *GetCurrentProfile();
    EXPECT_FLOAT_EQ(profile.music, 0.7f);
    EXPECT_FLOAT_EQ(profile.sound, 1.0f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kMusicCategory), 0.7f);
    EXPECT_FLOAT_EQ(sndGetCategoryVolume(kSoundCategory), 1.0f);
}

TEST_F(OptionsBox, OkRequestsTheChosenDisplayModeSavesTheListAndTheProfileAndCloses) {
    ProfileManager::Select(ProfileManager::Add("ANNA"));
    // Removes what may already be on disk, so the file read further down comes from the clicks on
    // the box.
    std::filesystem::remove(test::ProfileFile("ANNA"));
    OptionsScreen* box = OpenBox();
    Click(box, "EnableFullscreen");
    Click(box, "EnableMusic");
    Click(box, "Ok");
    // The program runs windowed and the box was left on full screen. The difference between the
    // two sets the request.
    EXPECT_TRUE(FullscreenToggleRequested);
    EXPECT_EQ(opener->GetChildWindowCount(), 0);
    // The line breaks on both sides pin the match to one whole line, so a longer key or value
    // containing the same text does not count.
    EXPECT_NE(test::ReadFile(test::ProfileFile("ANNA")).find("\nisMusic=0\n"), std::string::npos);
    const std::string list = test::ReadFile(test::UserDataFolder() / "profgame.ini");
    EXPECT_NE(list.find("profile_0=ANNA"), std::string::npos) << list;
    EXPECT_NE(list.find("current=0"), std::string::npos) << list;

    // An unchanged mode leaves the request as it was.
    FullscreenToggleRequested = false;
    // Nothing in the test carries out the requested toggle, so the video flags are still 0. The
    // new box opens windowed, finds no difference at Ok and must not set the request again.
    Click(OpenBox(), "Ok");
    EXPECT_FALSE(FullscreenToggleRequested);
}

TEST_F(OptionsBox, EscAndEnterCloseWithoutSavingAndKeepTheChangesInMemory) {
    ProfileManager::Select(ProfileManager::Add("ANNA"));
    // 27 and 13 are the key codes of Esc and Enter. Both must close the box in the same way, so
    // they share one body.
    for (int key : {27, 13}) {
        SCOPED_TRACE(key);
        std::filesystem::remove(test::ProfileFile("ANNA"));
        // The first round leaves music off, and EnableMusic can be clicked only while music is on.
        GetCurrentProfile()->isMusic = true;
        OptionsScreen* box = OpenBox();
        Click(box, "EnableFullscreen");
        Click(box, "EnableMusic");
        MoveTo(512.0f, 300.0f);
        Key(key);
        Step();
        EXPECT_EQ(opener->GetChildWindowCount(), 0);
        // Full screen was chosen in the box, but the request is made by Ok alone, so closing by
        // key drops the choice. The music change was written to the profile at the click and
        // stays.
        EXPECT_FALSE(FullscreenToggleRequested);
        EXPECT_FALSE(std::filesystem::exists(test::ProfileFile("ANNA")));
        EXPECT_FALSE(GetCurrentProfile()->isMusic);
    }
}

TEST_F(OptionsBox, ScoresOpensTheTableAsTheBoxsChild) {
    OptionsScreen* box = OpenBox();
    Click(box, "Scores");
    // Stops the test here if no window opened, since the next line takes the child at index 0.
    ASSERT_EQ(box->GetChildWindowCount(), 1);
    EXPECT_NE(dynamic_cast<Game::ScoreboardScreen*>(box->GetChildWindow(0)), nullptr);
}

// The tests may replace the language list on disk, so SetUp keeps a copy and TearDown puts it
// back. GoogleTest runs TearDown after a failed assertion too, so the file is restored in that
// case as well.
class OptionsLanguages : public OptionsBox {
protected:
    void TearDown() override {
        std::filesystem::copy_file(kSaved, kList, std::filesystem::copy_options::overwrite_existing);
        // Restoring the file is not enough: the list already loaded in memory has to be read
        // again, or later tests would keep the shortened one.
        LoadLanguageList();
        OptionsBox::TearDown();
    }
    void SetUp() override {
        OptionsBox::SetUp();
        std::filesystem::copy_file(kList, kSaved, std::filesystem::copy_options::overwrite_existing);
    }
    static constexpr const char* kList = "res/languages.xml";
    static constexpr const char* kSaved = "languages.xml.saved";
};

TEST_F(OptionsLanguages, WithOneLanguageTheButtonAndItsCoverAreHidden) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadLanguageList reads it.
    std::ofstream(kList)
        << R"(<languages><language code="en" filename="res/languages/en.json"/></languages>)";
    LoadLanguageList();
    OptionsScreen* box = OpenBox();
    EXPECT_FALSE(box->GetButton("Lang")->IsVisible());
    EXPECT_FALSE(box->FindObject("LangCover")->IsVisible());
}

TEST_F(OptionsLanguages, WithThreeTheButtonStepsThroughThemAndTranslatesTheBoxAndItsOpenerAtOnce) {
    LoadLanguageList();
    ASSERT_EQ(GetLanguageCount(), 3);
    auto* greeting = new Engine::TextActor;
    // The text is a dictionary key. GetDisplayText gives its translation, which is what the checks
    // below compare.
    greeting->SetText("MAIN_MENU_SETTINGS");
    opener->GetRoot()->InsertChild(greeting, 0);
    OptionsScreen* box = OpenBox();
    EXPECT_TRUE(box->FindObject("LangCover")->IsVisible());
    // Expected texts after the first, second and third click. The default language is English at
    // index 0, so the order is German, French and English again.
    const char* settings[] = {"Einstellungen", "Réglages", "Settings"};
    const char* ok[] = {"Musik: an", "Musique : oui", "Music: on"};
    for (int step = 0; step < 3; ++step) {
        Click(box, "Lang");
        // The index runs 1, 2, 0: the third click wraps round to the start.
        EXPECT_EQ(GetCurrentProfile()->lang, (step + 1) % 3);
        EXPECT_EQ(greeting->GetDisplayText(), settings[step]);
        // The caption is a text actor somewhere below the button, so the search goes by type and
        // takes the first one found.
        auto* label = static_cast<Engine::TextActor*>(
            box->GetButton("EnableMusic")
                ->FindChildIf(
                    [](Engine::Actor* actor) { return dynamic_cast<Engine::TextActor*>(actor) != nullptr; },
                    true));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetDisplayText(), ok[step]);
    }
}

// Over a level, the language button of the box the in-game menu opened re-translates the box
// itself, the menu, and the HUD's caption and task list at once.
TEST(OptionsOverALevel, TheLanguageReachesTheBoxTheMenuAndTheHudsCaptionAndTasksAtOnce) {
    *GetCurrentProfile() = Profile{};
    // Declared before the harness, so it is destroyed after it and the level file outlives the
    // level that was loaded from it.
    test::TempFolder folder;
    const std::string level = test::LevelDocument(R"("TimeGreenSec": "100", "Tasks": [
        {"Text": "LEVEL1_01_TASK_ROAD", "Targets": ["Camp_1"]}])",
                                                  {test::CampAt(32, 32)});
    test::LevelHarness harness(folder.Write("Level1_04.json", level).string());
    GameScreen* screen = harness.Screen();
    ASSERT_NE(screen, nullptr);
    harness.CloseBriefing();
    screen->hud_->OpenInGameMenu();
    harness.Step(32);
    // The menu is expected as the screen's second child. The name check after it catches a change
    // in that order before the wrong window is used.
    Engine::Window* menu = screen->GetChildWindow(1);
    ASSERT_EQ(menu->GetName(), "InGameMenu");
    // Half the hit box is added to the button's position: a button at (100, 50) with a hit box
    // reaching to (40, 20) is clicked at (120, 60).
    const auto middle = [](Engine::Button* button) {
        const Deku2D::Vector2 at = button->GetRenderState().Position;
        return Deku2D::Vector2{at.x + button->GetHitBox().Max.x / 2.0f,
                               at.y + button->GetHitBox().Max.y / 2.0f};
    };
    harness.Click(middle(menu->GetButton("Options")));
    harness.Step(32);
    ASSERT_EQ(menu->GetChildWindowCount(), 1);
    auto* box = dynamic_cast<OptionsScreen*>(menu->GetChildWindow(0));
    ASSERT_NE(box, nullptr);
    // The search result is used without a null check, so the button passed in must contain a text
    // actor.
    const auto label = [](Engine::Button* button) {
        return static_cast<Engine::TextActor*>(button->FindChildIf(
                                                   [](Engine::Actor* actor) {
                                                       return dynamic_cast<Engine::TextActor*>(actor) !=
                                                              nullptr;
                                                   },
                                                   true))
            ->GetDisplayText();
    };
    // Joins the texts of all four places into one string, so a single comparison shows which of
    // them kept the old language. It reads the actors anew on each call, and the task list comes
    // in several parts that are put together in order.
    const auto shown = [&] {
        std::string tasks;
        for (Engine::TextActor* part : screen->hud_->taskList_->GetTextParts())
            tasks += part->GetDisplayText();
        return label(box->GetButton("Lang")) + "|" + label(menu->GetButton("Options")) + "|" +
               screen->hud_->levelCaption_->GetDisplayText() + "|" + tasks;
    };
    // The English baseline proves that the four places can be read before the first language
    // change.
    EXPECT_EQ(shown(), "Language: English|Settings|Lv. 4|Open the road ");
    // Two clicks lead from English to German and then to French, with a short wait after each so
    // that the new texts are in place.
    for (const char* expected : {"Sprache: Deutsch|Einstellungen|Lv. 4|Öffne den Weg ",
                                 "Langue : français|Réglages|Niv. 4|Ouvrez la route "}) {
        harness.Click(middle(box->GetButton("Lang")));
        harness.Step(32);
        EXPECT_EQ(shown(), expected);
    }
    *GetCurrentProfile() = Profile{};
}

}  // namespace

// A player clicks a switch again where it is, without moving the pointer: the partner shown
// under the resting pointer takes the click as the first button did.
TEST_F(OptionsBox, EachSwitchClickedAgainWithoutAMoveFlipsBackEachTime) {
    for (size_t pair = 0; pair < kPairs.size(); ++pair) {
        SCOPED_TRACE(kPairs[pair][0]);
        *GetCurrentProfile() = Profile{};
        OptionsScreen* box = OpenBox();
        // The starting side differs: five pairs begin at 0, but the full-screen pair begins at 1
        // because the program is windowed.
        const int first = Shown(box)[pair];
        ASSERT_NE(first, -1);
        Engine::Button* button = box->GetButton(kPairs[pair][first]);
        const Deku2D::Vector2& at = button->GetRenderState().Position;
        // Worked out before the first click, from the button that is visible then. The same point
        // serves all three clicks, although the button there changes.
        const float x = at.x + button->GetHitBox().Max.x / 2.0f, y = at.y + button->GetHitBox().Max.y / 2.0f;
        // The single move of the round. The partner button gets no move message of its own and
        // must still accept the press.
        MoveTo(x, y);
        for (int click = 1; click <= 3; ++click) {
            Press(x, y);
            Release(x, y);
            // 32 steps of 16 ms make 512 ms, which keeps the next press from counting as a double
            // click.
            for (int step = 0; step < kHalfSecondSteps; ++step) Step();
            // Starting from 0 the pair shows 1, 0, 1 after the three clicks, and starting from 1
            // it shows 0, 1, 0.
            EXPECT_EQ(Shown(box)[pair], (first + click) % 2) << "after click " << click;
        }
        box->Close();
        Step();
    }
}
