// The name boxes: the new-profile box's covers, mode buttons, Ok, Cancel and Enter; the rename
// box's selected name and its refusal of an empty name; the wrong-name box's two-step close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/engine/button.h"
#include "src/shell/enter_name_screen.h"
#include "src/shell/new_profile_screen.h"
#include "src/shell/profile.h"
#include "src/shell/wrong_name_screen.h"
#include "tests/screens/screen_harness.h"

namespace {

// Drives three small boxes opened over an empty screen and checks what they show, what they report
// and when they close. The fixture opens a bare window through the harness for each test, adds a
// box as its child and draws once, because clicks are aimed at the place where the last drawing
// pass put a button. Clicks travel as pointer messages through the window tree, while typed
// characters and Enter are handed straight to the box. The new-profile box's callback writes into
// a shared report that the tests read after a click.
constexpr int kEnter = 13;

// The last answer of the new-profile box. Since confirmed starts as false, a test for Cancel must
// also look at calls to know that an answer came at all.
struct Report {
    int calls = 0;
    std::string name;
    Game::EGameMode mode = Game::EGameMode::NORMAL;
    bool confirmed = false;
};

class NameBoxTest : public ::testing::Test {
protected:
    void SetUp() override { screen = harness.Open(new Engine::Window); }
    template <class Box>
    Box* Add(Box* box) {
        screen->AddChildWindow(box);
        harness.Draw();
        return box;
    }
    NewProfileScreen* AddNewProfileBox(bool first) {
        return Add(new NewProfileScreen(
            first, [this](const std::string& name, Game::EGameMode mode, bool confirmed) {
                ++report.calls;
                // The whole record is replaced, so the count raised just before is passed back in
                // as its first member and survives.
                report = {report.calls, name, mode, confirmed};
            }));
    }
    void Click(Engine::Window& box, const std::string& button) {
        // Typing or a step may have changed the layout since the last drawing, so the hit point is
        // taken from a fresh pass.
        harness.Draw();
        harness.Click(test::ScreenHarness::HitPoint(*box.GetButton(button)));
    }
    static void Type(Engine::WindowWithEdit& box, const std::string& text) {
        for (char c : text) box.OnCharTyped(c);
    }
    // The name must exist in the box: the found object is used without a null check.
    static bool Shown(Engine::Window& box, const std::string& name) {
        return box.FindObject(name)->IsVisible();
    }

    test::ScreenHarness harness;
    Engine::Window* screen = nullptr;
    Report report;
};

TEST_F(NameBoxTest, TheCoversCancelAndOkFollowTheFirstProfileFlagAndTheFieldsEmptiness) {
    struct Case {
        bool first;
        const char* typed;
        bool cover12, cover1, cover2, cancel, ok;
    };
    const Case cases[] = {
        {true, "", true, false, false, false, false},
        {true, "A", false, false, true, false, true},
        {false, "", false, true, false, true, false},
        {false, "A", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        NewProfileScreen* box = AddNewProfileBox(c.first);
        EXPECT_EQ(box->GetEdit()->GetText(), "");
        Type(*box, c.typed);
        // The covers and Ok are read only after an update has run on the typed text.
        harness.Step();
        const std::vector<bool> shown = {Shown(*box, "cover_12"), Shown(*box, "cover_1"),
                                         Shown(*box, "cover_2"), Shown(*box, "Cancel"), Shown(*box, "Ok")};
        EXPECT_EQ(shown, (std::vector<bool>{c.cover12, c.cover1, c.cover2, c.cancel, c.ok}))
            << c.first << " '" << c.typed << "'";
        // Takes the box off the screen so that the next case's box is the only child.
        screen->RemoveChildWindow(box);
    }
}

TEST_F(NameBoxTest, AChosenModeShowsItsOnButtonAndTheOthersOffAndItsOwnOnButtonChangesNothing) {
    NewProfileScreen* box = AddNewProfileBox(false);
    EXPECT_EQ(box->GetSelectedMode(), 1);
    EXPECT_TRUE(Shown(*box, "NormalOn"));
    Click(*box, "HardOff");
    EXPECT_EQ(box->GetSelectedMode(), 0);
    const std::vector<bool> shown = {Shown(*box, "HardOn"),   Shown(*box, "HardOff"),
                                     Shown(*box, "NormalOn"), Shown(*box, "NormalOff"),
                                     Shown(*box, "EasyOn"),   Shown(*box, "EasyOff")};
    // In the order of the list above: only Hard shows its On button, while Normal and Easy show
    // their Off buttons.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false, true}));
    Click(*box, "HardOn");
    EXPECT_EQ(box->GetSelectedMode(), 0);
    EXPECT_TRUE(Shown(*box, "HardOn"));
    Type(*box, "bo");
    // Ok is hidden while the field is empty, so the typed text needs an update before the button
    // can be clicked.
    harness.Step();
    Click(*box, "Ok");
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(report.name, "BO");
    EXPECT_EQ(report.mode, Game::EGameMode::HARD);
    EXPECT_TRUE(report.confirmed);
    EXPECT_TRUE(box->IsClosing());
}

TEST_F(NameBoxTest, CancelReportsTheTextUnconfirmedAndEnterInAnEmptyFieldDoesNothingInBothBoxes) {
    NewProfileScreen* box = AddNewProfileBox(false);
    box->OnKeyPressed(kEnter);
    EXPECT_EQ(report.calls, 0);
    EXPECT_FALSE(box->IsClosing());
    Type(*box, "cy");
    Click(*box, "Cancel");
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(report.name, "CY");
    EXPECT_FALSE(report.confirmed);
    harness.Step();
    EXPECT_EQ(screen->GetChildWindowCount(), 0);

    GetCurrentProfile()->name = "";
    int renames = 0;
    auto* rename = Add(new EnterNameScreen([&](bool, std::string) { ++renames; }));
    rename->OnKeyPressed(kEnter);
    // The rename box reports one update after Ok, so a wrongly accepted Enter would show up within
    // these two steps.
    harness.Step(2);
    EXPECT_EQ(renames, 0);
    // Ok would empty the profile's identifier: it is not offered.
    EXPECT_FALSE(rename->GetButton("Ok")->IsVisible());
    EXPECT_TRUE(Shown(*rename, "cover_1"));
}

TEST_F(NameBoxTest, TheRenameBoxOpensWithTheNameSelectedAndReportsInTheUpdateAfterOk) {
    GetCurrentProfile()->name = "ANNA";
    std::vector<std::pair<bool, std::string>> reports;
    auto* rename = Add(new EnterNameScreen(
        [&](bool confirmed, std::string name) { reports.emplace_back(confirmed, name); }));
    EXPECT_EQ(rename->GetEdit()->GetText(), "ANNA");
    EXPECT_EQ(rename->GetSelectionAnchor(), 0);
    // Anchor 0 and caret 4 enclose all four letters of ANNA, which is why the next typed character
    // replaces the name instead of being added to it.
    EXPECT_EQ(rename->GetCaret(), 4);
    rename->OnCharTyped('A');
    EXPECT_EQ(rename->GetEdit()->GetText(), "A");
    harness.Step();
    Click(*rename, "Ok");
    // The second click falls before the update that delivers the report, and must not add another
    // one.
    Click(*rename, "Ok");
    EXPECT_TRUE(reports.empty());
    harness.Step();
    EXPECT_EQ(reports, (std::vector<std::pair<bool, std::string>>{{true, "A"}}));
    EXPECT_EQ(screen->GetChildWindowCount(), 0);
}

TEST_F(NameBoxTest, TheFieldTakesNineUpperCasedCharactersAndRefusesHyphenAndFullStop) {
    NewProfileScreen* box = AddNewProfileBox(true);
    // Thirteen characters are typed; without the hyphen and the full stop eleven letters remain,
    // and the last two, j and k, exceed the limit of nine.
    Type(*box, "a-b.cdefghijk");
    EXPECT_EQ(box->GetEdit()->GetText(), "ABCDEFGHI");
}

TEST_F(NameBoxTest, TheWrongNameBoxClosesInTheSecondUpdateAfterOkAndASecondOkChangesNothing) {
    auto* box = Add(new WrongNameScreen);
    Click(*box, "Ok");
    Click(*box, "Ok");
    harness.Step();
    // After one update the box is still a child; the second removes it, and the extra click has
    // neither hastened nor delayed that.
    EXPECT_EQ(screen->GetChildWindowCount(), 1);
    harness.Step();
    EXPECT_EQ(screen->GetChildWindowCount(), 0);
}

}  // namespace
