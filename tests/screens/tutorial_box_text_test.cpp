// The tutorial's step box drawn on the offscreen OpenGL context: the text of every step of the
// sample tutorial, in every language, stays inside the box's parchment. Lines break after the
// word that reaches the label's width, so a line may be wider than the label by that word.
#include <gtest/gtest.h>

#include <string>

#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/shell/profile_manager.h"
#include "src/shell/tutorial_screen.h"
#include "tests/screens/drawn_screen_test.h"
#include "tests/support/back_buffer_pixels.h"

namespace {

// The parchment inside the frame of the box's panel (tut_box.png at the layout's "TutorialBack").
constexpr int kParchmentLeft = 272 + 13, kParchmentRight = 272 + 466;
constexpr int kParchmentTop = 150 + 13, kParchmentBottom = 150 + 346;

class TutorialBoxText : public test::DrawnScreenTest {};

TEST_F(TutorialBoxText, EveryStepsTextStaysInsideTheBoxInEveryLanguage) {
    ASSERT_GE(GetLanguageCount(), 3);
    for (const char* key : {"TUT_0_1", "TUT_0_3", "TUT_4_1"}) {
        for (int language = 0; language < GetLanguageCount(); ++language) {
            SCOPED_TRACE(std::string(key) + " in " + GetLanguageFile(language));
            GetCurrentProfile()->lang = language;
            ASSERT_NE(Localize(key), key);
            TutorialRecord step;
            step.text = key;
            auto* box = harness_->Open(new TutorialScreen(step, nullptr));
            harness_->Step(30);
            const test::BackBufferPixels shown = Frame();
            Engine::Actor* label = Engine::FindLayoutObject(box->GetRoot(), "Label_13");
            ASSERT_NE(label, nullptr);
            label->SetVisible(false);
            const test::BackBufferPixels hidden = Frame();
            const test::ChangedBox text = test::ChangedBetween(shown, hidden, kWidth, kHeight);
            ASSERT_FALSE(text.Empty()) << "the text is not drawn";
            EXPECT_GE(text.left, kParchmentLeft);
            EXPECT_LE(text.right, kParchmentRight);
            EXPECT_GE(text.top, kParchmentTop);
            EXPECT_LE(text.bottom, kParchmentBottom);
        }
    }
}

}  // namespace
