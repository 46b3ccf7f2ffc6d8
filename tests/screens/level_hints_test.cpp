// The loading screen of every sample level in every language, drawn on the offscreen OpenGL
// context: the hint a player reads is the level's own words, not its key; its ink stands
// centred in the hint's column between the title and the bar, and every word stands out from
// what is drawn behind its letters. With $WAYFORGE_E2E_SHOTS set each screen is kept as
// level_loading_<mode folder>_<level>_<language>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/profile.h"
#include "tests/screens/drawn_screen_test.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/contrast.h"
#include "tests/support/kept_shot.h"

namespace {

// The column of the hint, centred under the title (at y 262) like it, and the top of the bar's
// frame; a line may run a word past the width its lines are broken at, not out of the column.
constexpr int kHintLeft = 182, kHintRight = 842, kTitleBottom = 300, kBarTop = 560, kMiddle = 1024 / 2;

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
               text.end());
    return text;
}

// The sample levels of every mode, as the front end names them.
std::vector<std::string> SampleLevels() {
    std::vector<std::string> levels;
    for (const auto& folder : std::filesystem::directory_iterator("res/json")) {
        const std::string mode = folder.path().filename().string();
        if (!folder.is_directory() || !mode.starts_with("levels")) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            if (file.path().filename().string().starts_with("level") && file.path().extension() == ".json")
                levels.push_back("res/json/" + mode + "/" + file.path().filename().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

Engine::RichText* HintText(Engine::Window& screen) {
    return static_cast<Engine::RichText*>(
        screen.FindObject("HintObject")
            ->FindChildIf(
                [](Engine::Actor* actor) {
                    return mflect::object_cast(actor, mflect::type_info::find_type_info("RichText")) !=
                           nullptr;
                },
                true));
}

class LevelHints : public test::DrawnScreenTest {
protected:
    // Each word against the mean colour of what lies behind its letters (the box of the pixels
    // it changes), drawn alone over the screen without the hint.
    void ExpectWordsStandOut(Engine::RichText& hint, const test::BackBufferPixels& behind) {
        const std::vector<Engine::TextActor*>& words = hint.GetTextParts();
        for (Engine::TextActor* word : words) word->SetVisible(false);
        for (Engine::TextActor* word : words) {
            word->SetVisible(true);
            const test::ChangedBox letters = test::ChangedBetween(Frame(), behind, kWidth, kHeight);
            word->SetVisible(false);
            if (letters.Empty()) continue;
            const uint32_t ink = word->Color.ToArgb() & 0xFFFFFF, mean = test::MeanOver(behind, letters);
            EXPECT_GE(test::Contrast(ink, mean), test::kLeastTextContrast)
                << "\"" << word->GetDisplayText() << "\" at (" << letters.left << ", " << letters.top << "), "
                << std::hex << ink << " on " << mean;
        }
        for (Engine::TextActor* word : words) word->SetVisible(true);
    }

    void TearDown() override {
        GetCurrentProfile()->lang = 0;
        DrawnScreenTest::TearDown();
    }
};

TEST_F(LevelHints, EverySampleLevelsHintIsDrawnInItsOwnWordsStandingOutBetweenTheTitleAndTheBar) {
    const std::vector<std::string> levels = SampleLevels();
    ASSERT_GE(levels.size(), 10u);
    ASSERT_EQ(GetLanguageCount(), 3);
    for (const std::string& level : levels)
        for (int language = 0; language < GetLanguageCount(); ++language) {
            SCOPED_TRACE(level + " in " + GetLanguageFile(language));
            GetCurrentProfile()->lang = language;
            Engine::Window* screen = harness_->Open(new LevelLoadingScreen(level));
            harness_->Step();
            // Past the fade-in, with no further load step.
            screen->GetDarkening()->SetColor(Engine::Color::FromArgb(0x00000000));
            Engine::RichText* hint = HintText(*screen);
            ASSERT_NE(hint, nullptr);
            std::string words;
            for (const Engine::TextActor* part : hint->GetTextParts()) words += part->GetDisplayText();
            const std::string expected = LocalizeExisting(LevelLoadingScreen::HintKeyOf(level));
            EXPECT_NE(expected, "") << LevelLoadingScreen::HintKeyOf(level) << " has no words";
            EXPECT_EQ(WithoutBlanks(words), WithoutBlanks(expected));

            const test::BackBufferPixels shown = Frame();
            const std::filesystem::path file(level);
            test::KeepShot(shown, kWidth, kHeight,
                           "level_loading_" + file.parent_path().filename().string() + "_" +
                               file.stem().string() + "_" +
                               std::filesystem::path(GetLanguageFile(language)).stem().string());
            hint->SetVisible(false);
            const test::BackBufferPixels behind = Frame();
            hint->SetVisible(true);
            const test::ChangedBox ink = test::ChangedBetween(shown, behind, kWidth, kHeight);
            ASSERT_FALSE(ink.Empty()) << "the hint is not drawn";
            EXPECT_GE(ink.left, kHintLeft);
            EXPECT_LT(ink.right, kHintRight);
            EXPECT_GE(ink.top, kTitleBottom);
            EXPECT_LT(ink.bottom, kBarTop);
            EXPECT_NEAR((ink.left + ink.right) / 2, kMiddle, 6) << "the hint stands beside the title";
            ExpectWordsStandOut(*hint, behind);
        }
}

}  // namespace
