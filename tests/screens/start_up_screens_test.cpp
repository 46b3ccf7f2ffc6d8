// The splash and the game-loading screen: the sequence file, each picture's fade, hold and fade
// out, the switch to the loading screen after the screen's own update, the loading bar's
// course, the cache and the one switch to the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "src/shell/game_context.h"
#include "src/shell/game_loading_screen.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/splash_screen.h"
#include "src/widgets/radial_bar.h"
#include "tests/screens/screen_harness.h"

namespace {

// Runs the start-up screens step by step at 16 ms and compares the counted steps with the expected
// times. The splash tests put their own sequence file in place of the sample one before the splash
// is created, and it is put back when the helper object goes out of scope. The loading tests
// follow the progress bar through the preparation of the map and the level tables until the main
// menu is the current screen. Both groups work on real files below the working folder, so the
// order of replacing, opening and restoring matters.
constexpr const char* kSequence = "res/splash.xml";

// Replaces the sample sequence for one test.
class SplashSequence {
public:
    // An empty text means no file at all; any other text overwrites the sequence. The sample is
    // copied aside first, so the destructor has something to put back in both cases.
    explicit SplashSequence(const std::string& text) {
        std::filesystem::copy_file(kSequence, kSaved, std::filesystem::copy_options::overwrite_existing);
        if (text.empty())
            std::filesystem::remove(kSequence);
        else
            std::ofstream(kSequence) << text;
    }
    // The rename replaces a file that a test left in place, but it cannot replace a folder, so a
    // test that creates one must remove it first.
    ~SplashSequence() { std::filesystem::rename(kSaved, kSequence); }

private:
    static constexpr const char* kSaved = "res/splash.xml.saved";
};

// Builds a sequence with a single picture; the attributes are inserted as they stand, so a test
// can leave the time out or give a bad one.
std::string OneEntry(const std::string& attributes) {
    return "<?xml version=\"1.0\"?>\n<s><image image_path=\"res/images/splash/logo1\" " + attributes +
           "/></s>\n";
}

TEST(Splash, EachPictureFadesInHoldsForItsTimeAndFadesOutThenTheLoadingScreenFollows) {
    // The fades take 2.5 seconds together and time_ms adds the hold: 1500 gives 1.5 + 2.5 = 4
    // seconds, or 250 steps. A missing time adds nothing, and a refused one also adds nothing but
    // is logged.
    struct Case {
        const char* attributes;
        float seconds;
        bool refused;  // a time that is none, with its log line
    };
    for (const Case& c :
         {Case{"time_ms=\"1500\"", 4.0f, false}, Case{"", 2.5f, false}, Case{"time_ms=\"-20\"", 2.5f, true},
          Case{"time_ms=\"nan\"", 2.5f, true}, Case{"time_ms=\"99999999999\"", 2.5f, true}}) {
        // Declared before the harness, so the sequence is in place when the splash opens and is
        // restored only after the harness has been torn down.
        SplashSequence sequence(OneEntry(c.attributes));
        test::ScreenHarness harness;
        // The capture must start before the splash is created, since the complaint about a bad
        // time is logged while it is being opened.
        testing::internal::CaptureStderr();
        auto* splash = harness.Open(new SplashScreen);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("is no time") != std::string::npos, c.refused) << c.attributes << ": " << log;
        ASSERT_EQ(splash->GetEntries().size(), 1u);
        EXPECT_EQ(splash->GetEntries()[0].imagePath, "res/images/splash/logo1");
        // If the splash never finishes, StepUntil returns -1 and the time comparison below fails
        // instead of the test hanging.
        const int steps = harness.StepUntil([&] { return splash->IsFinished(); }, 1000);
        EXPECT_NEAR(steps * 0.016f, c.seconds, 0.05f) << c.attributes;
        // Finishing does not switch screens by itself: the splash is still current here, and the
        // step that follows brings the loading screen.
        EXPECT_EQ(harness.ScreenAs<SplashScreen>(), splash);
        harness.Step();
        EXPECT_NE(harness.ScreenAs<GameLoadingScreen>(), nullptr) << c.attributes;
    }
}

TEST(Splash, TheSampleSequenceShowsBothPicturesAndAPictureLeavesTheTreeWhenItIsDone) {
    test::ScreenHarness harness;
    auto* splash = harness.Open(new SplashScreen);
    ASSERT_EQ(splash->GetEntries().size(), 2u);
    EXPECT_EQ(splash->GetEntries()[0].seconds, 1.5f);
    EXPECT_EQ(splash->GetEntries()[1].imagePath, "res/images/splash/logo2");
    EXPECT_EQ(splash->GetEntries()[1].seconds, 0.0f);
    // Counts the sprites directly under the root, leaving out the darkening, which is a sprite as
    // well.
    const auto pictures = [&] {
        int count = 0;
        for (int i = 0; i < splash->GetRoot()->GetChildCount(); ++i)
            count += splash->GetRoot()->GetChild(i) != splash->GetDarkening() &&
                             dynamic_cast<Engine::SpriteActor*>(splash->GetRoot()->GetChild(i)) != nullptr
                         ? 1
                         : 0;
        return count;
    };
    EXPECT_EQ(pictures(), 1);
    // 260 steps are 4.16 seconds, just past the first picture's 4 seconds. A count of one
    // therefore means that the first picture has gone and the second has come.
    harness.Step(260);
    EXPECT_EQ(pictures(), 1);
    EXPECT_FALSE(splash->IsFinished());
    const int steps = harness.StepUntil([&] { return splash->IsFinished(); }, 1000);
    // The first picture takes 4 seconds and the second, without a hold, 2.5, which makes 6.5 in
    // all.
    EXPECT_NEAR((260 + steps) * 0.016f, 6.5f, 0.1f);
    EXPECT_EQ(pictures(), 0);
}

TEST(Splash, ThePictureStartsAtTheLeftEdgeOfAWideScreenWhateverTheWindowsWidth) {
    // The width is a global that other tests share, so it is kept here and put back after the
    // loop.
    const int width = VirtualScreenWidth;
    for (const int wide : {1366, 1024}) {
        VirtualScreenWidth = wide;
        test::ScreenHarness harness;
        auto* splash = harness.Open(new SplashScreen);
        harness.Step();
        auto* picture = dynamic_cast<Engine::SpriteActor*>(splash->GetRoot()->FindChildIf(
            [&](Engine::Actor* actor) {
                return actor != splash->GetDarkening() &&
                       dynamic_cast<Engine::SpriteActor*>(actor) != nullptr;
            },
            false));
        ASSERT_NE(picture, nullptr) << wide;
        // Half of 1024 - 1366 is -171, and the value is the same at both widths.
        EXPECT_EQ(picture->GetPosition().x, -171.0f) << wide;
        EXPECT_EQ(picture->GetPosition().y, 0.0f) << wide;
    }
    VirtualScreenWidth = width;
}

TEST(Splash, WithoutAReadableSequenceTheLoadingScreenOpensAtOnce) {
    // The empty text removes the file, and the other leaves XML that breaks off inside a tag.
    for (const char* text : {"", "<splash><image"}) {
        SplashSequence sequence(text);
        test::ScreenHarness harness;
        auto* splash = harness.Open(new SplashScreen);
        EXPECT_TRUE(splash->GetEntries().empty());
        EXPECT_TRUE(splash->IsFinished());
        harness.Step(2);
        EXPECT_NE(harness.ScreenAs<GameLoadingScreen>(), nullptr) << text;
    }
}

// The reason for going without a sequence is logged with the file's name; a folder in the file's
// place is no file, however large the system says it is.
TEST(Splash, ASequenceThatCannotBeReadIsLoggedWithTheFilesNameAndItsReason) {
    struct Case {
        const char* text;  // "" for none
        bool folder;
        const char* reason;
    };
    for (const Case& c : {Case{"", true, "res/splash.xml cannot be opened: Is a directory"},
                          Case{"", false, "res/splash.xml cannot be opened: No such file or directory"},
                          Case{"<splash><image", false, "res/splash.xml does not parse: "}}) {
        SplashSequence sequence(c.text);
        // The empty text has already removed the file, so the folder can take its name.
        if (c.folder) std::filesystem::create_directory(kSequence);
        {
            test::ScreenHarness harness;
            testing::internal::CaptureStderr();
            auto* splash = harness.Open(new SplashScreen);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(std::string(c.reason)), std::string::npos) << log;
            EXPECT_NE(log.find("no splash picture is shown"), std::string::npos) << log;
            EXPECT_TRUE(splash->GetEntries().empty());
            harness.Step(2);
            EXPECT_NE(harness.ScreenAs<GameLoadingScreen>(), nullptr) << c.reason;
        }
        // The folder has to go before the sequence object's destructor renames the saved file back
        // to this path.
        if (c.folder) std::filesystem::remove(kSequence);
    }
}

TEST(GameLoading, TheBarGrowsInWholeHundredthsToItsCapThenShowsFullWithOneFadeAndOneSwitchToTheMenu) {
    test::ScreenHarness harness;
    auto* loading = harness.Open(new GameLoadingScreen);
    // Read after opening, because the harness resets the count to 0 and the loading screen sets
    // it.
    const int objects = MapObjectCount;
    ASSERT_GT(objects, 40);
    EXPECT_EQ(LoadingProgressTotal, 164 + objects);
    // With 50 objects, for example, the total is 214 and the cap is floor(100 * 206 / 214) / 100 =
    // 0.96.
    const float cap = std::floor(100.0f * (156 + objects) / (164 + objects)) / 100.0f;
    Game::RadialBar* bar = loading->GetBar();
    ASSERT_NE(bar, nullptr);
    float shown = 0.0f;
    int steps = 0;
    while (!loading->IsFadingOut() && steps < 1000) {
        harness.Step();
        ++steps;
        const float progress = bar->GetProgress();
        // The step that starts the fade also sets the bar to full, above the cap, so it must not
        // reach the checks below.
        if (loading->IsFadingOut()) break;
        EXPECT_GE(progress, shown) << "step " << steps;
        EXPECT_LE(progress, cap) << "step " << steps;
        EXPECT_NEAR(progress * 100.0f, std::round(progress * 100.0f), 1e-3f) << "step " << steps;
        shown = progress;
    }
    // With 50 objects this is 211 steps; the last one starts the fade.
    EXPECT_EQ(steps, 160 + objects + 1);
    EXPECT_EQ(shown, cap);
    EXPECT_EQ(bar->GetProgress(), 1.0f);
    EXPECT_TRUE(MapBuilt);
    for (const auto& table : LevelRestrictionsCache) EXPECT_EQ(table.size(), 40u);
    EXPECT_EQ(LoadingModeCursor, 4);
    // The fade's half second, then the deferred switch; the screen after it is the menu.
    const int switched =
        harness.StepUntil([&] { return harness.ScreenAs<GameLoadingScreen>() == nullptr; }, 100);
    EXPECT_NEAR(switched * 0.016f, 0.5f, 0.05f);
    // The wait above also ends when there is no screen at all, so the menu is checked separately.
    EXPECT_NE(harness.ScreenAs<MainMenuScreen>(), nullptr);
}

TEST(GameLoading, ALayoutWithoutItsBarEndsTheProgramNamingTheFile) {
    const std::string layout = "res/json/interface/game-loading.json";
    std::filesystem::rename(layout, layout + ".saved");
    std::ofstream(layout) << "{\"@type\": \"Grid\", \"Name\": \"GameLoading\", \"Children\": []}";
    test::ScreenHarness harness;
    // The death happens in a child process, so the test goes on and restores the layout
    // afterwards.
    EXPECT_DEATH(new GameLoadingScreen, "res/json/interface/game-loading.json: no object Bar");
    std::filesystem::rename(layout + ".saved", layout);
}

}  // namespace
