// Text actors: choosing and loading fonts, translation, layout, and the caret and selection
// box drawn on the offscreen context in both font forms.
#include "src/engine/text_actor.h"

#include <gtest/gtest.h>

#include <memory>

#include "src/engine/game_render_visitor.h"
#include "src/engine/utils/screen_text.h"
#include "src/shell/profile.h"
#include "tests/support/draw_tree.h"
#include "tests/widgets/widget_folder.h"

namespace {

using Engine::TextActor;
using namespace test;

// A new actor already holds a loaded font, so a text can be measured before SetFont is ever
// called. The width is 0 because the empty text has no character to add an advance.
TEST(TextActor, StartsWithTheDefaultFontAndAnEmptyText) {
    TextActor text;
    EXPECT_EQ(text.GetFont(), "res/fonts/10_white.fxml");
    EXPECT_NE(text.GetGraphFont(), nullptr);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_EQ(text.Size.x, 0.0f);
}

TEST(TextActor, SetFontTriesTheFileThenFxmlThenPngElseKeepsTheOldFont) {
    struct Case {
        const char* name;
        const char* font;
    };
    const Case cases[] = {
        {"10_tips", "res/fonts/10_tips.fxml"},
        {"res/fonts/fixed.fxml", "res/fonts/fixed.fxml"},  // an existing file is taken unchanged
        {"debug_fh", "res/fonts/debug_fh.png"},
        {"no_such_font", "res/fonts/10_white.fxml"},
        {"", "res/fonts/10_white.fxml"},
    };
    for (const Case& c : cases) {
        // A fresh actor for each name, so the font kept after a failed lookup is the default
        // 10_white and not the one the case before it loaded.
        TextActor text;
        text.SetFont(c.name);
        EXPECT_EQ(text.GetFont(), c.font) << c.name;
        // Checked for the failing names too: a refused name must leave a usable font behind, not
        // just the old path.
        EXPECT_NE(text.GetGraphFont(), nullptr) << c.name;
    }
}

TEST(TextActor, LayoutMeasuresTheShownTextInTheFont) {
    TextActor text;
    text.SetFont("fixed");
    text.SetText("abcd");
    // SetText lays the text out itself: the size is read with no draw or update in between.
    EXPECT_EQ(text.Size.x, 4 * kFixedAdvance);
    EXPECT_EQ(text.Size.y, kFixedHeight);
    text.SetText("MAIN_MENU_EXIT");  // shown and measured as "Exit"
    EXPECT_EQ(text.GetDisplayText(), "Exit");
    // "Exit" has four characters and gives 40. Measuring the key instead, 14 characters long,
    // would give 140.
    EXPECT_EQ(text.Size.x, 4 * kFixedAdvance);
}

TEST(TextActor, ATextLongerThanAnyScreenShowsIsCutOnACharacterWithALogLine) {
    TextActor text;
    text.SetLocalize(false);
    // A text of exactly the limit stays whole; cutting starts with one character more.
    const std::string longest(Engine::Utils::kMaxScreenTextCharacters, 'x');
    text.SetText(longest);
    EXPECT_EQ(text.GetDisplayText(), longest);
    testing::internal::CaptureStderr();
    // The limit counts characters, not bytes: the first character takes two bytes but one place,
    // so 4095 of the others follow it and the shown text is 4097 bytes long.
    text.SetText("\xC3\xBC" + std::string(10 << 20, 'y'));  // a 2-byte character first, then 10 MB
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text.GetDisplayText(),
              "\xC3\xBC" + std::string(Engine::Utils::kMaxScreenTextCharacters - 1, 'y'));
    EXPECT_NE(log.find("is cut at 4096 characters"), std::string::npos) << log;
}

TEST(TextActor, WithTranslationOffSetTextShowsTheRawTextWhileOnLoadedTranslatesAnyway) {
    GetCurrentProfile()->lang = 0;
    TextActor text;
    text.SetText("MAIN_MENU_EXIT");
    text.SetLocalize(false);
    EXPECT_EQ(text.GetDisplayText(), "MAIN_MENU_EXIT");  // at once
    text.SetText("MAIN_MENU_SETTINGS");
    EXPECT_EQ(text.GetDisplayText(), "MAIN_MENU_SETTINGS");
    // GetText returns what was set, whatever is shown.
    EXPECT_EQ(text.GetText(), "MAIN_MENU_SETTINGS");
    // Nothing turns translation back on before this call, so "Settings" comes from OnLoaded
    // itself.
    text.OnLoaded();
    EXPECT_EQ(text.GetDisplayText(), "Settings");
}

// Draws actors into an offscreen frame and leaves its pixels to the tests. Each frame starts
// black, so a count belongs to the latest draw alone.
class TextPixels : public testing::Test {
protected:
    // The text at (100, 100) in the fixed font, white on black.
    void DrawAbcd(int anchor, int caret) {
        TextActor text;
        text.SetFont("fixed");
        text.SetText("abcd");
        // Rounding would put x at 101, and the counts starting at column 100 would lose a column.
        text.SetPosition({100.7f, 100.4f});  // truncated to whole pixels
        text.SetSelectionAnchor(anchor);
        text.SetCaret(caret);
        // Red keeps the caret and the selection box apart from the white characters.
        text.SetCaretColor(Engine::Color::FromArgb(0xFFFF0000));
        Draw(text);
    }
    void Draw(Engine::Actor& actor) {
        frames_.Frame([&] { test::DrawTree(actor); });
    }

    OffscreenFrames frames_;
};

TEST_F(TextPixels, WithoutAnAnchorOnlyTheTextIsDrawn) {
    DrawAbcd(-1, 2);
    // Four boxes of 10 x 20 fill the rectangle completely, 800 pixels; its right and lower bounds
    // are exclusive.
    EXPECT_EQ(frames_.Count(100, 100, 140, 120, kWhite), 40 * 20);
    // An anchor of -1 means no selection, and it suppresses the caret as well, although the caret
    // stands at 2.
    EXPECT_EQ(frames_.Count(90, 90, 150, 130, kRed), 0);
    EXPECT_EQ(frames_.Pixel(140, 110), kBlack);
}

TEST_F(TextPixels, ADrawAfterTheTextChangesShowsTheNewText) {
    // One actor is redrawn throughout, since a fresh one could not show a drawing left from an
    // earlier text.
    TextActor text;
    text.SetFont("fixed");
    text.SetText("abcd");
    text.SetPosition({100.0f, 100.0f});
    Draw(text);
    ASSERT_EQ(frames_.Count(100, 100, 140, 120, kWhite), 40 * 20);
    struct Case {
        const char* text;
        int whiteColumns;
    };
    // Shorter, longer and empty in turn: "ab" gives 20 columns of 20 rows, 400 pixels, and the
    // empty text must leave none.
    const Case cases[] = {{"ab", 20}, {"abcdef", 60}, {"", 0}};
    for (const Case& c : cases) {
        text.SetText(c.text);
        Draw(text);
        EXPECT_EQ(frames_.Count(90, 90, 200, 130, kWhite), c.whiteColumns * 20) << c.text;
    }
    text.SetText("abc");
    text.SetLocalize(false);  // shows the raw text again
    Draw(text);
    EXPECT_EQ(frames_.Count(90, 90, 200, 130, kWhite), 30 * 20);
}

TEST_F(TextPixels, CaretAndSelectionBoxesFollowTheCharacterWidths) {
    struct Case {
        int anchor, caret;
        int left, right;  // the box spans x left..right - 1 and y 95..127
    };
    const Case cases[] = {
        {2, 2, 117, 120},  // a caret 3 pixels wide ending at the width of "ab"
        {1, 3, 107, 130},  // from the width of "a" minus 3 to that of "abc"
        {3, 1, 107, 130},  // the same box whichever end the caret is at
    };
    for (const Case& c : cases) {
        DrawAbcd(c.anchor, c.caret);
        // Rows 95 to 127 are 33, so the caret gives 3 * 33 = 99 pixels and the selection 23 * 33 =
        // 759. The count is exact only if the box also covers the white characters under it.
        EXPECT_EQ(frames_.Count(90, 90, 150, 130, kRed), (c.right - c.left) * 33)
            << c.anchor << "," << c.caret;
        // The count alone would allow a shifted box, so two corners and the columns just outside
        // pin it down.
        EXPECT_EQ(frames_.Pixel(c.left, 95), kRed) << c.anchor;
        EXPECT_EQ(frames_.Pixel(c.right - 1, 127), kRed) << c.anchor;
        EXPECT_NE(frames_.Pixel(c.left - 1, 110), kRed) << c.anchor;
        EXPECT_NE(frames_.Pixel(c.right, 110), kRed) << c.anchor;
    }
}

TEST_F(TextPixels, ALineIsDrawnInBothFontFormsAtItsScaleAndColour) {
    // The first name loads as .fxml and the second as .png, so the same checks run on both font
    // forms.
    for (const char* font : {"10_white", "debug_fh"}) {
        TextActor text;
        text.SetFont(font);
        text.SetText("Wayforge");
        text.SetPosition({200, 300});
        text.SetScale({2, 2});
        text.SetColor(Engine::Color::FromArgb(0xFFFF0000));
        Draw(text);
        // Size leaves the scale out, hence the factor 2 on width and height below.
        const int width = static_cast<int>(text.Size.x), height = static_cast<int>(text.Size.y);
        ASSERT_GT(width, 0) << font;
        int lit = 0, outside = 0;
        // The scan goes 10 pixels beyond the scaled text on each side to catch anything drawn
        // outside it.
        for (int y = 290; y < 300 + 2 * height + 10; ++y) {
            for (int x = 190; x < 200 + 2 * width + 10; ++x) {
                const uint32_t p = frames_.Pixel(x, y);
                const bool red = (p >> 16) > 0x80;
                const bool inside = x >= 200 && x < 200 + 2 * width && y >= 300 && y < 300 + 2 * height;
                lit += red && inside ? 1 : 0;
                // Outside the text even a dim pixel counts, while inside only a clearly red one is
                // taken as lit.
                outside += p != kBlack && !inside ? 1 : 0;
                // The text colour has neither green nor blue, so these 16 bits stay zero even
                // where an edge is blended with black.
                EXPECT_EQ(p & 0xFFFF, 0u)
                    << font << " " << std::hex << p << " at " << std::dec << x << "," << y;
            }
        }
        EXPECT_GT(lit, 100) << font;
        EXPECT_EQ(outside, 0) << font;
    }
}

}  // namespace
