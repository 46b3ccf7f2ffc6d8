// The mode box and the question box as the main menu opens them: over a screen of the window
// tree, clicked through the tree, with the sample layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/profile.h"
#include "src/shell/select_mode_screen.h"
#include "tests/support/headless.h"
#include "tests/support/profile_file.h"
#include "tests/support/window_harness.h"

namespace {

using Game::EGameMode;

// A bare window plays the screen and the boxes become its children, so its child count tells
// whether a box is still open. The raw pointer is for access only, as the harness is given the
// window.
class ModeAndQuestionBoxes : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        // A fixed id leads to a known save file. It is deleted beforehand, so finding it later
        // proves that this test saved.
        GetCurrentProfile()->id_ = "BOXES";
        std::filesystem::remove(test::SavedProfileFile("BOXES"));
        screen_ = new Engine::Window;
        harness_ = std::make_unique<test::WindowHarness>(screen_);
    }
    void TearDown() override { harness_.reset(); }

    // The box now belongs to the window tree. A closing box is removed by a later step, after
    // which the returned pointer must not be used.
    template <class Box>
    Box* Open(Box* box) {
        screen_->AddChildWindow(box);
        harness_->Step();
        return box;
    }
    // The buttons of the four modes that show, On or Off, in mode order.
    static std::string Shown(const SelectModeScreen& box) {
        // Each visible button adds its name and a space. A mode showing both looks would appear
        // twice and one showing neither would be absent, so comparing the string catches both.
        std::string shown;
        for (const char* mode : {"Hard", "Normal", "Easy", "Relax"})
            for (const char* look : {"On", "Off"})
                if (box.GetButton(std::string(mode) + look)->IsVisible())
                    shown += std::string(mode) + look + " ";
        return shown;
    }

    Engine::Window* screen_ = nullptr;
    std::unique_ptr<test::WindowHarness> harness_;
};

TEST_F(ModeAndQuestionBoxes, TheModeBoxShowsTheProfilesModeOnAndTheOthersOff) {
    GetCurrentProfile()->mode = EGameMode::EASY;
    SelectModeScreen* box = Open(new SelectModeScreen);
    EXPECT_EQ(Shown(*box), "HardOff NormalOff EasyOn RelaxOff ");
    // The shown On button changes nothing; Esc is not the box's key.
    harness_->ClickButton(*box, "EasyOn");
    test::WindowHarness::Key(test::WindowHarness::kEsc);
    harness_->Step();
    EXPECT_EQ(Shown(*box), "HardOff NormalOff EasyOn RelaxOff ");
    // The box is still open after the click and the key.
    EXPECT_EQ(screen_->GetChildWindowCount(), 1);
}

TEST_F(ModeAndQuestionBoxes, CancelAfterAChoiceKeepsTheMode) {
    GetCurrentProfile()->mode = EGameMode::EASY;
    SelectModeScreen* box = Open(new SelectModeScreen);
    // The choice moves the On look at once but stays inside the box until Ok is clicked.
    harness_->ClickButton(*box, "HardOff");
    harness_->Step();
    EXPECT_EQ(Shown(*box), "HardOn NormalOff EasyOff RelaxOff ");
    harness_->ClickButton(*box, "Cancel");
    harness_->Step();
    EXPECT_EQ(screen_->GetChildWindowCount(), 0);
    EXPECT_EQ(GetCurrentProfile()->mode, EGameMode::EASY);
    EXPECT_FALSE(std::filesystem::exists(test::SavedProfileFile("BOXES")));
}

TEST_F(ModeAndQuestionBoxes, OkStoresTheModeWithItsLastAvailableLevelAndSaves) {
    Profile& profile = *GetCurrentProfile();
    // level: -1 while the mode's first level is locked, else the end of the leading open levels.
    for (int open : {0, 3}) {
        // Overwrites the profile in place, so the reference stays good, but the id is lost and has
        // to be set again.
        profile = Profile{};
        profile.id_ = "BOXES";
        std::filesystem::remove(test::SavedProfileFile("BOXES"));
        // GetLevelRecord is given no mode, so the records are filled in while RELAX is current.
        // Switching to NORMAL afterwards leaves the box a real change to store.
        profile.mode = EGameMode::RELAX;
        for (int level = 0; level < open; ++level) profile.GetLevelRecord(level)->compl_ = 2;
        // Marks a level beyond a gap. With open = 3, levels 0 to 2 are filled and so is level 5,
        // yet the result must be 2; with open = 0, level 2 is marked and the result must be -1.
        profile.GetLevelRecord(open + 2)->compl_ = 1;
        profile.mode = EGameMode::NORMAL;
        // Matches neither expected result, so a level that Ok failed to update would show.
        profile.level = 7;
        SelectModeScreen* box = Open(new SelectModeScreen);
        harness_->ClickButton(*box, "RelaxOff");
        harness_->Step();
        harness_->ClickButton(*box, "Ok");
        harness_->Step();
        EXPECT_EQ(screen_->GetChildWindowCount(), 0);
        EXPECT_EQ(profile.mode, EGameMode::RELAX);
        EXPECT_EQ(profile.level, open - 1) << open;
        // The line breaks on both sides force a match of the whole line, not of a longer key or
        // number.
        EXPECT_NE(test::ReadFile(test::SavedProfileFile("BOXES")).find("\nmode=3\n"), std::string::npos);
    }
}

TEST_F(ModeAndQuestionBoxes, TheQuestionShowsTheTranslatedKeyOverItsFixedRichText) {
    ConfirmExitScreen* box = Open(new ConfirmExitScreen("CONFIRM_RESTART_GAME", [](Engine::Button*) {}));
    EXPECT_EQ(box->GetButton("Label_5")->GetText(), "Restart the level?");
    // The caption takes the name of the text actor it replaces.
    Engine::Actor* text = box->GetButton("Text")->FindChildIf(
        [](Engine::Actor* actor) {
            return mflect::object_cast(actor, Engine::TextActor::StaticTypeInfo()) != nullptr;
        },
        true);
    EXPECT_FALSE(text->IsVisible());
    // Both actors bear the same name, so the caption is fetched by position, as the first child of
    // their parent. The cast is unchecked; the next line confirms the type before the caption is
    // used.
    auto* caption = static_cast<Engine::RichText*>(text->GetParent()->GetChild(0));
    ASSERT_NE(mflect::object_cast(caption, Engine::RichText::StaticTypeInfo()), nullptr);
    EXPECT_TRUE(caption->IsVisible());
    // Asserted and not merely expected, because the next line reads the third part.
    ASSERT_EQ(caption->GetTextParts().size(), 3u);
    EXPECT_EQ(caption->GetTextParts()[2]->GetText(), "sure? ");
}

TEST_F(ModeAndQuestionBoxes, EscAndNoCloseTheQuestionWithoutTheAction) {
    // Counts over both passes, so 0 at the end clears the key and the button alike.
    int yes = 0;
    for (bool esc : {true, false}) {
        ConfirmExitScreen* box = Open(new ConfirmExitScreen("EXIT_TEXT", [&yes](Engine::Button*) { ++yes; }));
        if (esc)
            test::WindowHarness::Key(test::WindowHarness::kEsc);
        else
            harness_->ClickButton(*box, "No");
        harness_->Step();
        EXPECT_EQ(screen_->GetChildWindowCount(), 0) << esc;
    }
    EXPECT_EQ(yes, 0);
}

TEST_F(ModeAndQuestionBoxes, YesRunsTheActionAtOnceAndTheBoxGoesAtTheNextUpdate) {
    Engine::Button* clicked = nullptr;
    ConfirmExitScreen* box =
        Open(new ConfirmExitScreen("EXIT_TEXT", [&](Engine::Button* yes) { clicked = yes; }));
    harness_->ClickButton(*box, "Yes");
    // The action receives the very button that was clicked, and no step is needed for it to run.
    EXPECT_EQ(clicked, box->GetButton("Yes"));
    EXPECT_EQ(screen_->GetChildWindowCount(), 1);
    harness_->Step();
    EXPECT_EQ(screen_->GetChildWindowCount(), 0);
}

TEST_F(ModeAndQuestionBoxes, YesMayReplaceTheScreenOrEndTheProgram) {
    auto* next = new Engine::Window;
    ConfirmExitScreen* box = Open(new ConfirmExitScreen(
        "EXIT_TEXT", [next](Engine::Button*) { Engine::Window::SetScreen(next, false); }));
    // The action replaces the screen while the box is still handling its click, so whatever runs
    // after the action must not depend on the old tree being current.
    harness_->ClickButton(*box, "Yes");
    EXPECT_EQ(test::WindowHarness::Current(), next);
    harness_->Step();

    // Open adds boxes to screen_, so it has to follow the change or the next box would land in the
    // replaced window.
    screen_ = next;
    box = Open(new ConfirmExitScreen("EXIT_TEXT",
                                     [](Engine::Button*) { Engine::Window::SetScreen(nullptr, true); }));
    harness_->ClickButton(*box, "Yes");
    // No step follows, as there is no root left to update. TearDown still resets the harness,
    // which has to cope with that.
    EXPECT_EQ(RootWindow, nullptr);
}

}  // namespace
