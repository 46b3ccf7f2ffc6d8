// Text drawn on the offscreen OpenGL context in the sample fonts and the built-in font.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "engine/media/font/font_fh.h"
#include "engine/media/font/font_ng.h"
#include "engine/media/font/text.h"
#include "engine/media/render/renderer_state.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/headless.h"
#include "tests/support/offscreen_window.h"

using namespace platform::gpu;

namespace {

// The bounds start inverted, so the first lit pixel sets both. If count is 0, left and right hold
// no usable column, which is why tests check the count first.
struct sLitSpan {
    int left = INT_MAX, right = INT_MIN, count = 0;
};

// Runs each test in a temporary folder holding a copy of the sample fonts, with the renderer
// started on an offscreen window. Tests draw through Frame and then query the captured pixels with
// Lit, which always sees the most recent frame.
class TextPixels : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        // The fonts are named by relative paths such as res/fonts/10_white, so the working
        // directory has to be the temporary folder before anything is loaded.
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories("res");
        std::filesystem::copy(std::filesystem::path(WAYFORGE_SOURCE_DIR) / "assets/res/fonts", "res/fonts");
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override {
        grDone(false);
        // Leaves the temporary folder before the fixture's members, and with them the folder, are
        // destroyed.
        std::filesystem::current_path(previous_);
    }
    template <class Draw>
    void Frame(Draw draw) {
        ASSERT_TRUE(grBeginFrame());
        draw();
        grEndScene();
        // The pixels are read after the scene ends but before presenting, because a back buffer's
        // contents are not guaranteed to survive a present.
        backBuffer_.Read();
        grPresent();
    }
    uint32_t Pixel(int x, int y) const { return backBuffer_.Rgb(x, y); }
    // The columns holding pixels brighter than half in the rectangle.
    sLitSpan Lit(int x1, int y1, int x2, int y2, uint32_t mask = 0xFFFFFF) const {
        sLitSpan span;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                // The mask removes colour channels before the brightness test. With 0x00FF00, for
                // example, a magenta pixel becomes 0 and does not count.
                const uint32_t p = Pixel(x, y) & mask;
                if (((p >> 16) & 0xFF) > 0x80 || ((p >> 8) & 0xFF) > 0x80 || (p & 0xFF) > 0x80) {
                    span.left = std::min(span.left, x), span.right = std::max(span.right, x), ++span.count;
                }
            }
        }
        return span;
    }

    test::TempFolder folder_;
    std::filesystem::path previous_;
    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
};

TEST_F(TextPixels, XmlFontIsSharedByKeyAndDrawsAlignedText) {
    CGraphFont* font = grLoadFont("res/fonts/10_white");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsNG());
    // The lookup ignores letter case and the kind of slash, so this spelling returns the same
    // object and raises its reference count to 2.
    EXPECT_EQ(grLoadFont("RES\\Fonts\\10_White"), font);
    EXPECT_EQ(static_cast<cFontNG*>(font)->GetReferenceCount(), 2);
    EXPECT_EQ(grLoadFont(""), nullptr);
    const int width = grGetTextWidth(font, "HHHH");
    ASSERT_GT(width, 10);
    Frame([&] {
        grDrawText(kTextDrawState, font, 100, 100, 1, 1, "HHHH", 0xFFFFFFFF, 0, -1, -1);
        // The second to last argument aligns the text horizontally: -1 starts it at x, 0 centres
        // it on x and 1 ends it at x.
        grDrawText(kTextDrawState, font, 500, 100, 1, 1, "HHHH", 0xFFFFFFFF, 0, 0, -1);
    });
    // The two rectangles do not overlap, so each span measures just one of the strings.
    const sLitSpan left = Lit(80, 90, 300, 130), centred = Lit(380, 90, 620, 130);
    ASSERT_GT(left.count, 20);
    EXPECT_GE(left.left, 99);
    EXPECT_LE(left.right, 100 + width + 1);
    ASSERT_GT(centred.count, 20);
    // The midpoint of the lit columns stands in for the text's centre. The tolerance allows for
    // side bearings and unlit glyph edges.
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 500.0, 3.0);
    grReleaseFont(font);
    // Two loads need two releases: after the first the font is still registered, after the second
    // it is gone.
    EXPECT_EQ(grFindFont("res/fonts/10_white"), font);
    grReleaseFont(font);
    EXPECT_EQ(grFindFont("res/fonts/10_white"), nullptr);
}

TEST_F(TextPixels, BitmapFontDrawsRightAlignedText) {
    CGraphFont* font = grLoadFont("res/fonts/debug_fh");
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->IsNG());
    ASSERT_NE(static_cast<cWrappedFontFH*>(font)->GetSprite(), nullptr);
    EXPECT_EQ(grGetFontHeight(font), 21);
    Frame([&] { grDrawText(kTextDrawState, font, 800, 200, 1, 1, "Wayforge", 0xFFFFFFFF, 0, 1, -1); });
    const sLitSpan span = Lit(600, 190, 900, 240);
    ASSERT_GT(span.count, 20);
    // The text ends at x = 800, so its last lit column must fall between 790 and 801, and its
    // first about one text width to the left.
    EXPECT_LE(span.right, 801);
    EXPECT_GE(span.right, 790);
    EXPECT_NEAR(span.left, 800 - grGetTextWidth(font, "Wayforge"), 3);
    grReleaseFont(font);
}

TEST_F(TextPixels, BitmapFontImageIsOneFrameWithoutAnimatorWhosePeriodCountsItsStateRows) {
    CGraphFont* font = grLoadFont("res/fonts/debug_fh");
    ASSERT_NE(font, nullptr);
    cFontFH* sprite = static_cast<cWrappedFontFH*>(font)->GetSprite();
    ASSERT_NE(sprite, nullptr);
    // The second pass repeats the checks after an unload and reload, so the values have to be
    // restored and must not pile up or fall back to defaults.
    for (int load = 0; load < 2; ++load) {
        EXPECT_EQ(sprite->frames.size(), 1u);
        EXPECT_EQ(sprite->animator, QZEngine::Sprite::CSpriteAnimatorContainer::None());
        EXPECT_EQ(sprite->period, 2u);  // the sample image holds two state rows
        EXPECT_EQ(sprite->pendingAnimationName, "");
        EXPECT_EQ(sprite->pendingPeriod, 2);
        EXPECT_EQ(sprite->pendingFrameCount, 1);
        sprite->Unload();
        sprite->EnsureLoaded();
    }
    grReleaseFont(font);
}

TEST_F(TextPixels, FrameRateReadOutIsDrawnInTheBuiltInFont) {
    sFrameCounter& counter = grGetFrameCounter();
    counter.show = true;
    counter.fps = 60.0f;
    Frame([&] { grDrawFPS(); });
    // The counter is shared beyond this frame, so the read-out is switched off again once it has
    // been drawn.
    counter.show = false;
    // Magenta text: red and blue lit, green dark.
    const sLitSpan magenta = Lit(8, 8, 98, 36, 0xFF00FF);
    EXPECT_GT(magenta.count, 30);
    EXPECT_GE(magenta.left, 10);
    // Keeping just the green channel must leave nothing lit, which tells magenta text from white.
    EXPECT_EQ(Lit(8, 8, 98, 36, 0x00FF00).count, 0);
}

// Covers three kinds of damage. A missing page image still gives a font with usable widths, a
// truncated description gives no font at all, and an image without its table gives a font whose
// text has width 0.
TEST_F(TextPixels, BadFontsEndInTheirMessagesAndDrawNothing) {
    folder_.Write("res/bad/nopage.fxml",
                  "<font biggest=\"70\" lineSpacing=\"10\"><textures><t name=\"gone.png\" width=\"8\" "
                  "height=\"8\"/></textures><symbols><s code=\"65\" tex=\"0\" width=\"5\" height=\"8\"/>"
                  "<s code=\"99999\" tex=\"0\" width=\"5\"/><s code=\"66\" tex=\"7\" width=\"5\"/>"
                  "</symbols></font>");
    folder_.Write("res/bad/truncated.fxml", "<font biggest=\"70\"><textures>");
    // Only the image is copied under the new name, so there is no .fh table beside it.
    std::filesystem::copy("res/fonts/debug_fh.png", "res/bad/notable.png");
    CGraphFont* noPage = grLoadFont("res/bad/nopage");
    ASSERT_NE(noPage, nullptr);
    EXPECT_EQ(grGetTextWidth(noPage, "A"), 5);
    EXPECT_EQ(grLoadFont("res/bad/truncated"), nullptr);
    CGraphFont* noTable = grLoadFont("res/bad/notable");
    ASSERT_NE(noTable, nullptr);
    EXPECT_EQ(grGetTextWidth(noTable, "AB"), 0);
    Frame([&] {
        grDrawText(kTextDrawState, noPage, 100, 100, 1, 1, "AB", 0xFFFFFFFF, 0, -1, -1);
        grDrawText(kTextDrawState, noTable, 100, 200, 1, 1, "AB", 0xFFFFFFFF, 0, -1, -1);
    });
    // 'A' has no page to draw from; 'B' names no page of the font and draws as the red box.
    EXPECT_EQ(Lit(90, 90, 200, 130, 0x00FFFF).count, 0);
    // With the mask reduced to red, only the box drawn for 'B' can light up. The check before it
    // has already ruled out green and blue.
    const sLitSpan box = Lit(90, 90, 200, 130, 0xFF0000);
    EXPECT_GT(box.count, 0);
    EXPECT_EQ(box.right - box.left + 1, 3);  // 4 pixels wide, the last column exclusive
    EXPECT_EQ(Lit(90, 190, 200, 230).count, 0);
    grReleaseFont(noPage);
    grReleaseFont(noTable);
}

TEST_F(TextPixels, APageOutsideTheFontsFolderIsRefusedAndABrokenFontBoxedOnce) {
    folder_.Write("res/bad/outside.fxml",
                  "<font biggest=\"70\" lineSpacing=\"10\"><textures><t name=\"../fonts/debug_fh.png\" "
                  "width=\"8\" height=\"8\"/></textures><symbols><s code=\"65\" tex=\"0\" width=\"5\" "
                  "height=\"8\"/></symbols></font>");
    folder_.Write("res/bad/cut.fxml", "<font biggest=\"70\"><textures>");
    // Capture starts before the loads and ends after the last one, so it includes both the page
    // refusal and the parse message.
    testing::internal::CaptureStderr();
    CGraphFont* outside = grLoadFont("res/bad/outside");
    ASSERT_NE(outside, nullptr);
    Frame([&] { grDrawText(kTextDrawState, outside, 100, 100, 1, 1, "A", 0xFFFFFFFF, 0, -1, -1); });
    // The broken font is requested three times and fails each time, yet its message box may appear
    // only once in the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grLoadFont("res/bad/cut"), nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lit(90, 90, 200, 130, 0x00FFFF).count, 0);
    EXPECT_NE(errors.find("the page \"../fonts/debug_fh.png\" has a \"..\" part; refused"), std::string::npos)
        << errors;
    EXPECT_EQ(test::CountOf(errors, "Message box \"Error\": CANNOT PARSE FXML FONT FILE: res\\bad\\cut.fxml"),
              1u)
        << errors;
    grReleaseFont(outside);
}

}  // namespace
