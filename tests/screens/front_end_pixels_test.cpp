// Front-end boxes drawn on the offscreen OpenGL context where one thing lies over another: the
// tooltip of each main menu button leaves the labels of the other buttons as they are drawn,
// and the score table hides every text of the options box that opened it; a change of player
// redraws the menu's labels in the new player's language.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/engine/button.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/options_screen.h"
#include "src/shell/profile_manager.h"
#include "src/widgets/tooltip.h"
#include "tests/screens/drawn_screen_test.h"
#include "tests/support/back_buffer_pixels.h"

namespace {

// Each test draws the screen twice with one actor shown and then hidden, and takes the pixels that
// differ as what that actor adds to the picture. The simulation must not step between the two
// frames, or animation would be counted as well. The fixture keeps the open menu in menu_, which
// Label reads, so OpenMenu has to run first. Pixel positions from one frame are then looked up in
// another, or whole sets of them are compared between menus.
const char* const kButtons[] = {"Start", "SelectProfile", "SelectMode", "Options", "Exit"};

class FrontEndPixels : public test::DrawnScreenTest {
protected:
    MainMenuScreen* OpenMenu() {
        menu_ = harness_->Open(new MainMenuScreen);
        harness_->Step(40);
        return menu_;
    }
    // The search result is dereferenced at once, so the button must exist in the open menu and
    // hold a text actor named "Label".
    Engine::TextActor& Label(const char* button) {
        return *Engine::Utils::FindNamed<Engine::TextActor>(*menu_->GetButton(button), "Label");
    }

    MainMenuScreen* menu_ = nullptr;
};

struct Point {
    int x, y;
};

// The pixels a label draws: those that change when it alone is hidden.
std::vector<Point> PixelsOf(Engine::TextActor& label, const test::BackBufferPixels& shown,
                            const std::function<test::BackBufferPixels()>& frame) {
    // The caller's frame must show the same scene with the label visible; whatever else differs
    // between the two frames would be taken for the label's pixels. The label is made visible
    // again before the comparison, so the scene is left as it was found.
    label.SetVisible(false);
    const test::BackBufferPixels hidden = frame();
    label.SetVisible(true);
    std::vector<Point> pixels;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (shown.Rgb(x, y) != hidden.Rgb(x, y)) pixels.push_back({x, y});
    return pixels;
}

TEST_F(FrontEndPixels, NoButtonsTooltipCoversTheLabelOfAnotherButton) {
    OpenMenu();
    // Wraps the fixture's own Frame so that PixelsOf, a free function, can draw.
    const auto frame = [this] { return Frame(); };
    for (const char* hovered : kButtons) {
        SCOPED_TRACE(hovered);
        harness_->MoveTo(test::ScreenHarness::HitPoint(*menu_->GetButton(hovered)));
        // Past the tooltip's delay and its fade-in.
        harness_->Step(60);
        Game::Tooltip& tooltip = *menu_->GetTooltip();
        ASSERT_TRUE(tooltip.IsVisible());
        // Full opacity shows that the fade-in has ended. A tooltip still fading would change the
        // pixels under it less than the player finally sees.
        ASSERT_EQ(tooltip.Color.a, 255);
        const test::BackBufferPixels withTooltip = Frame();
        tooltip.SetVisible(false);
        const test::BackBufferPixels without = Frame();
        tooltip.SetVisible(true);
        // Guards the real check: if the tooltip changed no pixel at all, the count of covered
        // pixels would be 0 for each label and prove nothing. The scan stops at the first
        // difference.
        bool tooltipDrawn = false;
        for (int y = 0; y < 768 && !tooltipDrawn; ++y)
            for (int x = 0; x < 1024 && !tooltipDrawn; ++x)
                tooltipDrawn = withTooltip.Rgb(x, y) != without.Rgb(x, y);
        EXPECT_TRUE(tooltipDrawn) << "the tooltip is not drawn";
        for (const char* other : kButtons) {
            // Compares the text, not the pointers. The hovered button's own label is left out, as
            // its tooltip may lie over it.
            if (std::string(other) == hovered) continue;
            // The frame called without has no tooltip, so PixelsOf must draw its second frame
            // without one too. Otherwise the tooltip's pixels would be counted as the label's.
            tooltip.SetVisible(false);
            const std::vector<Point> label = PixelsOf(Label(other), without, frame);
            tooltip.SetVisible(true);
            ASSERT_FALSE(label.empty()) << other << "'s label is not drawn";
            int covered = 0;
            for (const Point& p : label)
                covered += withTooltip.Rgb(p.x, p.y) != without.Rgb(p.x, p.y) ? 1 : 0;
            EXPECT_EQ(covered, 0) << "the tooltip covers " << covered << " of the " << label.size()
                                  << " pixels of the label of " << other;
        }
        // The pointer leaves the button and the screen runs on for 30 steps, so that the next
        // button is hovered afresh.
        harness_->MoveTo({1000.0f, 10.0f});
        harness_->Step(30);
    }
}

// Used when two vectors of points are compared in EXPECT_EQ and EXPECT_NE. These compare element
// by element in order, which works because PixelsOf scans each picture row by row from the top.
bool operator==(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

// Start's label comes from the layout, not from the menu's own texts: after "Change player" to
// a player of another language it is drawn as a menu opened for that player draws it.
TEST_F(FrontEndPixels, AfterAChangeToAPlayerOfAnotherLanguageStartIsDrawnInThatLanguage) {
    GetCurrentProfile()->lang = 1;  // ANNA plays in German, BERT in English
    GetCurrentProfile()->Save();
    // Add returns the index that Select takes. ANNA was saved before the switch, so her language
    // is there to be read back when index 0 is selected again; the two asserts check both
    // languages.
    ProfileManager::Select(ProfileManager::Add("BERT"));
    ASSERT_EQ(GetCurrentProfile()->lang, 0);
    ProfileManager::Select(0);
    ASSERT_EQ(GetCurrentProfile()->lang, 1);
    const auto frame = [this] { return Frame(); };
    OpenMenu();
    // Only positions are kept, not colours, so the later comparisons are about the shape of the
    // letters and where they stand.
    const std::vector<Point> german = PixelsOf(Label("Start"), Frame(), frame);
    ASSERT_FALSE(german.empty());

    harness_->Click(test::ScreenHarness::HitPoint(*menu_->GetButton("SelectProfile")));
    harness_->Step(30);
    ASSERT_EQ(menu_->GetChildWindowCount(), 1);
    Engine::Window* box = menu_->GetChildWindow(0);
    // The list counts from zero as ProfileManager does: "1" is BERT, added after ANNA at 0. The
    // language assert after the box has closed confirms the choice.
    harness_->Click(test::ScreenHarness::HitPoint(*box->GetButton("1")));
    harness_->Step();
    harness_->Click(test::ScreenHarness::HitPoint(*box->GetButton("Ok")));
    harness_->Step(30);
    ASSERT_EQ(menu_->GetChildWindowCount(), 0);
    ASSERT_EQ(GetCurrentProfile()->lang, 0);
    const std::vector<Point> changed = PixelsOf(Label("Start"), Frame(), frame);

    // Opens a second menu for the same player as the reference. From here on menu_ and Label mean
    // this fresh menu, so the pixels of the changed one had to be taken before.
    OpenMenu();
    const std::vector<Point> english = PixelsOf(Label("Start"), Frame(), frame);
    EXPECT_NE(english, german) << "the two languages draw Start alike: the test shows nothing";
    EXPECT_EQ(changed, english) << "Start is drawn as \"" << Label("Start").GetDisplayText()
                                << "\" in a fresh menu, but stays in the old language after the change";
}

// An actor's own flag is not enough: under a hidden parent it is not drawn although it is itself
// visible, so the whole chain up to the root is checked.
bool ShownOnScreen(const Engine::Actor* actor) {
    for (; actor != nullptr; actor = actor->GetParent())
        if (!actor->IsVisible()) return false;
    return true;
}

TEST_F(FrontEndPixels, TheScoreTableHidesEveryTextOfTheOptionsBoxInEveryLanguage) {
    ASSERT_GE(GetLanguageCount(), 3);
    for (int language = 0; language < GetLanguageCount(); ++language) {
        SCOPED_TRACE(GetLanguageFile(language));
        GetCurrentProfile()->lang = language;
        auto* options = harness_->Open(new OptionsScreen);
        harness_->Step(30);
        harness_->Click(test::ScreenHarness::HitPoint(*options->GetButton("Scores")));
        harness_->Step(30);
        ASSERT_EQ(options->GetChildWindowCount(), 1);
        std::vector<Engine::TextActor*> texts;
        // Used as a walk, not a search: the predicate returns false for each child, so no match
        // ends it early. Hidden and empty texts are skipped, since hiding them changes no pixel
        // and they would pass without proving anything.
        options->GetRoot()->FindChildIf(
            [&](Engine::Actor* child) {
                auto* text = dynamic_cast<Engine::TextActor*>(child);
                if (text != nullptr && ShownOnScreen(text) && !text->GetDisplayText().empty())
                    texts.push_back(text);
                return false;
            },
            true);
        // Guards against an almost empty list, for which the loop below would pass with little or
        // nothing checked.
        ASSERT_GT(texts.size(), 8u);
        // One reference frame serves for all the texts, because each is made visible again before
        // the next is hidden.
        const test::BackBufferPixels shown = Frame();
        for (Engine::TextActor* text : texts) {
            text->SetVisible(false);
            const test::BackBufferPixels hidden = Frame();
            text->SetVisible(true);
            // Counts over the whole screen, so even one pixel of a text sticking out past the
            // table's edge fails the test.
            int seen = 0;
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 1024; ++x) seen += shown.Rgb(x, y) != hidden.Rgb(x, y) ? 1 : 0;
            EXPECT_EQ(seen, 0) << "\"" << text->GetDisplayText() << "\" shows " << seen
                               << " pixels beside the table";
        }
    }
}

}  // namespace
