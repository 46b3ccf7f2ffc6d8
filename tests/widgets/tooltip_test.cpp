// The tooltip with the font of fixed advance (10 x 20 per character; icons are 16 x 16, the
// background frame 37 x 77): its rows and layout, a resource record's rows, its placement next
// to a grid object, its fades, its styles' cursors and a full tooltip on the offscreen context.
#include "src/widgets/tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "src/engine/animation/animator.h"
#include "src/engine/game_render_visitor.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_object.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"
#include "tests/support/contrast.h"
#include "tests/support/draw_tree.h"
#include "tests/widgets/widget_folder.h"

namespace {

using Game::Tooltip;

// The alpha byte is 0xFF, so the text is opaque; the contrast test masks that byte off before it
// compares colours.
const Engine::Color kRowColour = Engine::Color::FromArgb(0xFF3A1000);

// Every text in the fixed font, laid out again.
void UseFixedFont(Tooltip& tooltip) {
    tooltip.GetTitleActor()->SetFont("fixed");
    // The items also hold icons, bars and a null for each row break. The cast gives null for all
    // of these, so only texts get the font.
    for (Engine::Actor* item : tooltip.GetItems())
        if (auto* text = dynamic_cast<Engine::TextActor*>(item)) text->SetFont("fixed");
    tooltip.Layout();
}

// The index counts the null row breaks too, and the result is null for such an entry. The index is
// not checked, so it must be below the number of items.
Engine::TransformActor* Item(const Tooltip& tooltip, int index) {
    return static_cast<Engine::TransformActor*>(tooltip.GetItems()[static_cast<size_t>(index)]);
}

struct Placed {
    float x, y;
};

void ExpectAt(const Tooltip& tooltip, int index, Placed at) {
    // The assertion leaves only this helper when the item is null; the calling test goes on with
    // its next check.
    ASSERT_NE(Item(tooltip, index), nullptr) << index;
    EXPECT_FLOAT_EQ(Item(tooltip, index)->Position.x, at.x) << index;
    EXPECT_FLOAT_EQ(Item(tooltip, index)->Position.y, at.y) << index;
}

TEST(Tooltip, AResourceRecordAddsEachCountAboveZeroWithItsIcon) {
    Tooltip tooltip;
    // The three zero counts add nothing. The counts 3 and 10 add a text and an icon each, which
    // makes four items.
    Game::GameResources(0, 3, 0, 10, 0).AddToTooltip(&tooltip, kRowColour);
    ASSERT_EQ(tooltip.GetItems().size(), 4u);
    // The first entry starts with a space and the next with a comma, so the row reads as one list.
    const char* texts[] = {" 3", ", 10"};
    const int frames[] = {4, 7};
    // Each count takes two places, its text at 2 * k and its icon after it: for the second count
    // these are items 2 and 3.
    for (int k = 0; k < 2; ++k) {
        auto* text = dynamic_cast<Engine::TextActor*>(Item(tooltip, 2 * k));
        auto* icon = dynamic_cast<Engine::SpriteActor*>(Item(tooltip, 2 * k + 1));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(text->GetText(), texts[k]);
        EXPECT_EQ(text->Color, kRowColour);
        EXPECT_EQ(icon->GetSpriteId(), "IMG_II_TIPS_ICONS");
        EXPECT_EQ(icon->GetSpriteFrame(), frames[k]);
    }
    EXPECT_EQ(tooltip.GetRowCount(), 1);
}

TEST(Tooltip, ATitleAloneGivesItsWidthAndFiftySixAndTheBackgroundsOwnHeight) {
    Tooltip tooltip;
    // The font comes before the title, so the layout measures five characters of 10: 50 + 56 =
    // 106.
    tooltip.GetTitleActor()->SetFont("fixed");
    tooltip.SetTitle("Hello");
    EXPECT_EQ(tooltip.GetTitle(), "Hello");
    EXPECT_FLOAT_EQ(tooltip.GetSize().x, 106.0f);
    EXPECT_FLOAT_EQ(tooltip.GetSize().y, 77.0f);
    // The box grows by stretching its 37 x 77 background, so the size shows up as a scale. The
    // height needs no stretching here.
    EXPECT_FLOAT_EQ(tooltip.GetCurrentBackground()->Scale.x, 106.0f / 37.0f);
    EXPECT_FLOAT_EQ(tooltip.GetCurrentBackground()->Scale.y, 1.0f);
    // Centred: (106 - 50) / 2 = 28, which is half of the 56 added to the title's width.
    EXPECT_FLOAT_EQ(tooltip.GetTitleActor()->Position.x, 28.0f);
    EXPECT_FLOAT_EQ(tooltip.GetTitleActor()->Position.y, 8.0f);
}

TEST(Tooltip, RowsAreCentredWithTheirVerticalOffsets) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this pointer, so each case can bring its own
        // content.
        void (*fill)(Tooltip&);
        size_t items;
        int rows;
        std::vector<Placed> placed;  // of the non-null items, in order
        float height;
    };
    // A box is 40 wider than its widest row. For "two lines" that is 30 + 40 = 70, so "cde" starts
    // at 20 and "ab" at (70 - 20) / 2 = 25. A trailing line feed still opens a second row, whose
    // empty text stands in the middle of a box of 60, at 30.
    const Case cases[] = {
        {"text then icon",
         [](Tooltip& t) { t.AddText("ab", kRowColour), t.AddIcon("IMG_II_TIPS_ICONS", 4); },
         2,
         1,
         {{20, 42}, {40, 36}},
         77},
        {"two lines", [](Tooltip& t) { t.AddText("ab\ncde", kRowColour); }, 3, 2, {{25, 38}, {20, 58}}, 90},
        {"a trailing line feed",
         [](Tooltip& t) { t.AddText("ab\n", kRowColour); },
         3,
         2,
         {{20, 38}, {30, 58}},
         90},
        {"a progress-bar row",
         [](Tooltip& t) {
             t.AddText("abcdefghij", kRowColour);
             // The break is an item of its own, a null between the text and the bar, which makes
             // three items in two rows.
             t.AddRowBreak();
             t.AddProgressBar(new Engine::ProgressBar);
         },
         3,
         2,
         {{20, 38}, {20, 55}},
         87},
    };
    for (const Case& c : cases) {
        Tooltip tooltip;
        c.fill(tooltip);
        // The font can be set only now, because the text actors do not exist before the case has
        // filled the tooltip.
        UseFixedFont(tooltip);
        ASSERT_EQ(tooltip.GetItems().size(), c.items) << c.what;
        EXPECT_EQ(tooltip.GetRowCount(), c.rows) << c.what;
        // Counts the non-null items alone, while i counts all: in "two lines" item 1 is the break,
        // so item 2 is compared with placed[1].
        int placed = 0;
        for (int i = 0; i < static_cast<int>(c.items); ++i)
            if (Item(tooltip, i) != nullptr) ExpectAt(tooltip, i, c.placed[static_cast<size_t>(placed++)]);
        EXPECT_FLOAT_EQ(tooltip.GetSize().y, c.height) << c.what;
    }
}

TEST(Tooltip, TheProgressBarTakesTheWidthOfItsRow) {
    Tooltip tooltip;
    tooltip.AddText("abcdefghij", kRowColour);
    tooltip.AddRowBreak();
    // The bar is handed over to the tooltip; the pointer is kept only to read its size after the
    // layout.
    auto* bar = new Engine::ProgressBar;
    tooltip.AddProgressBar(bar);
    UseFixedFont(tooltip);
    // The bar takes the 100 of the ten characters above it, and the box adds 20 on either side:
    // 140.
    EXPECT_FLOAT_EQ(bar->GetSize().x, 100.0f);
    EXPECT_FLOAT_EQ(tooltip.GetSize().x, 140.0f);
}

TEST(Tooltip, ClearDeletesTheContentAndGivesTheBackgroundItsOwnSize) {
    Tooltip tooltip;
    tooltip.SetTitle("Title");
    tooltip.AddText("one\ntwo", kRowColour);
    tooltip.AddIcon("IMG_II_TIPS_ICONS", 9);
    const int children = tooltip.GetChildCount();
    tooltip.Clear();
    // Two texts and the icon leave. The row break between the texts is a null item without a
    // child, and the title and background stay.
    EXPECT_EQ(tooltip.GetChildCount(), children - 3);
    EXPECT_TRUE(tooltip.GetItems().empty());
    EXPECT_EQ(tooltip.GetRowCount(), 0);
    // The background returns to its own width although the title is still set.
    EXPECT_EQ(tooltip.GetCurrentBackground()->Scale.x, 1.0f);
    EXPECT_EQ(tooltip.GetTitle(), "Title");
}

// A tooltip under a parent, pointing at a grid object with the hit box (0, 0)-(32, 32).
struct Scene {
    Engine::TransformActor parent;
    Tooltip* tooltip = new Tooltip;
    Game::GridObject target;
    Scene() {
        // PlaceNear works in the parent's coordinates and stops the program when there is no
        // parent.
        parent.AddChild(tooltip);
        target.SetHitBox({{0.0f, 0.0f}, {32.0f, 32.0f}});
        // This is a global, so each scene starts from the same width whatever an earlier test
        // left. A test that needs another width sets it after building its scene.
        VirtualScreenWidth = 1024;
    }
    Deku2D::Vector2 PlaceAt(float x, float y) {
        // Written straight into the render state because no frame is drawn here that could carry
        // the position there.
        target.GetRenderState().Position = {x, y};
        tooltip->PlaceNear(&target);
        return tooltip->Position;
    }
};

TEST(Tooltip, PlaceNearCentresAboveTheHitBoxAndKeepsInsideTheScreen) {
    struct Case {
        const char* what;
        float x, y;
        int screen;
        Placed at;
    };
    // The background at scale 1 is 37 x 77.
    const Case cases[] = {{"above", 500, 300, 1024, {497.5f, 210}},
                          {"below near the top", 500, 100, 1024, {497.5f, 137}},
                          {"left edge", 0, 300, 1024, {3, 210}},
                          {"right edge", 1010, 300, 1024, {984, 210}},
                          {"wide screen", 1010, 300, 1366, {1007.5f, 210}}};
    // The box is centred on the hit box: 500 + 16 - 18.5 = 497.5. Above, it stands at 300 - 13 -
    // 77 = 210. For an object at y 100 that would give 10, too near the top, so it goes below at
    // 100 + 32 + 5 = 137. The sides keep 3 pixels free: 3 on the left, 1024 - 3 - 37 = 984 on the
    // right.
    for (const Case& c : cases) {
        Scene scene;
        // After the scene, whose constructor puts the width back to 1024.
        VirtualScreenWidth = c.screen;
        const Deku2D::Vector2 at = scene.PlaceAt(c.x, c.y);
        EXPECT_FLOAT_EQ(at.x, c.at.x) << c.what;
        EXPECT_FLOAT_EQ(at.y, c.at.y) << c.what;
        EXPECT_TRUE(scene.tooltip->IsVisible()) << c.what;
    }
    // The last case leaves 1366 in the global, which later tests must not inherit.
    VirtualScreenWidth = 1024;
}

// The box of a title alone is as high as its label, so it stands as close above its object as
// a box with rows does.
TEST(Tooltip, ATitleAloneOnItsLabelFitsTheLabelAndStandsThirteenAboveItsObject) {
    Scene scene;
    scene.tooltip->SetBackgroundKind(Tooltip::kEmptyBackground);
    scene.tooltip->SetTitle("Hello");
    EXPECT_FLOAT_EQ(scene.tooltip->GetSize().y, 30.0f);
    // The same gap of 13 as for a taller box, with the label's height of 30 in place of 77: y is
    // 257.
    EXPECT_FLOAT_EQ(scene.PlaceAt(500, 300).y, 300.0f - 13.0f - 30.0f);
}

TEST(Tooltip, ABoxWiderThanTheScreenEndsThreeShortOfTheRightEdge) {
    Scene scene;
    scene.tooltip->GetTitleActor()->SetFont("fixed");
    scene.tooltip->SetTitle(std::string(110, 'x'));  // 1100 + 56 wide
    // The right limit wins when both cannot be kept: x becomes -135 and is not pulled back to the
    // left margin of 3.
    EXPECT_FLOAT_EQ(scene.PlaceAt(500, 300).x, 1021.0f - 1156.0f);
}

TEST(Tooltip, PlaceNearIsInTheParentsCoordinates) {
    Scene scene;
    // The place on the screen is still (497.5, 210); the tooltip's own position is that minus the
    // parent's (100, 50).
    scene.parent.GetRenderState().Position = {100.0f, 50.0f};
    const Deku2D::Vector2 at = scene.PlaceAt(500, 300);
    EXPECT_FLOAT_EQ(at.x, 397.5f);
    EXPECT_FLOAT_EQ(at.y, 160.0f);
}

TEST(TooltipDeath, PlaceNearWithoutAParentIsFatal) {
    Tooltip tooltip;
    Game::GridObject target;
    // The statement runs in a child process, so the failure does not end the test program. The
    // pattern is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(tooltip.PlaceNear(&target), "GetParent\\(\\) != nullptr");
}

int Animators(const Tooltip& tooltip) {
    int count = 0;
    // A running fade is an animator among the tooltip's children, so their number shows whether a
    // fade was doubled or left behind.
    for (int i = 0; i < tooltip.GetChildCount(); ++i)
        if (mflect::object_cast(tooltip.GetChild(i), Engine::Animator::StaticTypeInfo())) ++count;
    return count;
}

// Steps of 16 ms until the fade ends; -1 when it runs past a second.
int StepsToEnd(Scene& scene) {
    // 63 steps of 16 ms are 1008 ms, the first count past a second.
    for (int step = 1; step <= 63; ++step) {
        scene.parent.Update(0.016f);
        if (scene.tooltip->GetFadeState() == Tooltip::kNoFade) return step;
    }
    return -1;
}

TEST(TooltipFades, TwoFadeInsRunOneFadeThatEndsOpaqueInAFifthOfASecond) {
    Scene scene;
    // Starting transparent makes the fade run its full length.
    scene.tooltip->SetColor(Engine::Color::FromArgb(0x00FFFFFF));
    scene.tooltip->SetVisible(false);
    scene.tooltip->FadeIn();
    // The second call comes while the first fade is running and must not start another animator
    // beside it.
    scene.tooltip->FadeIn();
    EXPECT_TRUE(scene.tooltip->IsVisible());
    EXPECT_EQ(scene.tooltip->GetFadeState(), Tooltip::kFadingIn);
    EXPECT_EQ(Animators(*scene.tooltip), 1);
    // 200 / 16 = 12.5, so the fade ends within the 13th step.
    EXPECT_EQ(StepsToEnd(scene), 13);
    // The 13th step reaches 208 ms, past the end of the fade, and the alpha must still stop at
    // 255.
    EXPECT_EQ(scene.tooltip->Color.a, 255);
}

TEST(TooltipFades, FadeOutOfAHiddenTooltipDoesNothing) {
    Scene scene;
    scene.tooltip->SetVisible(false);
    scene.tooltip->FadeOut();
    EXPECT_EQ(scene.tooltip->GetFadeState(), Tooltip::kNoFade);
    EXPECT_EQ(Animators(*scene.tooltip), 0);
}

TEST(TooltipFades, AFadeOutEndsHiddenWithItsChildren) {
    Scene scene;
    scene.tooltip->FadeOut();
    EXPECT_EQ(StepsToEnd(scene), 13);
    EXPECT_FALSE(scene.tooltip->Visible);
    // The title was never hidden by itself; it reports invisible because its tooltip is.
    EXPECT_FALSE(scene.tooltip->GetTitleActor()->IsVisible());
    EXPECT_EQ(scene.tooltip->Color.a, 0);
}

TEST(TooltipFades, AFadeReversedHalfWayTakesTheRemainingShareAndStaysShown) {
    Scene scene;
    scene.tooltip->FadeOut();
    for (int step = 0; step < 6; ++step) scene.parent.Update(0.016f);  // 96 ms of 200
    scene.tooltip->FadeIn();
    EXPECT_EQ(scene.tooltip->GetFadeState(), Tooltip::kFadingIn);
    // After 96 ms the alpha is 255 * 104 / 200, cut to 132. The 123 still missing take 123 / 255 *
    // 200, about 96.5 ms, which is just more than six steps, so a seventh is needed.
    EXPECT_EQ(StepsToEnd(scene), 7);  // 132 of 255 left: 97 ms
    EXPECT_TRUE(scene.tooltip->IsVisible());
    EXPECT_EQ(scene.tooltip->Color.a, 255);
    // One step beyond the end, in case the reversed fade-out were still running and hid the
    // tooltip again.
    scene.parent.Update(0.016f);
    EXPECT_EQ(Animators(*scene.tooltip), 0);
    EXPECT_TRUE(scene.tooltip->IsVisible());
}

TEST(TooltipStyles, EachStyleInstallsItsCursorAndShowsItsBackgroundFrame) {
    // The table below copies the handles, so the cursors have to exist before it is built.
    Game::CreateCursors();
    struct Case {
        int style;
        platform::CursorHandle cursor;
        int frame;
    };
    // Switching back and forth: a cursor must stay valid after the next switch.
    const Case cases[] = {{0, Game::CursorMain3, 0}, {1, Game::CursorMain2, 1}, {2, Game::CursorMain, 2},
                          {3, Game::CursorMain, 3},  {0, Game::CursorMain3, 0}, {1, Game::CursorMain2, 1},
                          {0, Game::CursorMain3, 0}};
    Tooltip tooltip;
    for (const Case& c : cases) {
        tooltip.SetStyle(c.style);
        EXPECT_EQ(tooltip.GetStyle(), c.style);
        // Where a handle is null, the plain arrow is expected instead.
        EXPECT_EQ(platform::GetCursor(), c.cursor ? c.cursor : platform::ArrowCursor()) << c.style;
        EXPECT_EQ(tooltip.GetCurrentBackground()->GetSpriteFrame(), c.frame) << c.style;
    }
    const platform::CursorHandle before = platform::GetCursor();
    // 7 is none of the styles 0 to 3 and must leave the installed cursor as it is.
    tooltip.SetStyle(7);
    EXPECT_EQ(platform::GetCursor(), before);
    tooltip.SetBackgroundKind(Tooltip::kEmptyBackground);
    tooltip.SetStyle(2);
    EXPECT_EQ(tooltip.GetCurrentBackground()->GetSpriteId(), "IMG_II_TIPS_BG_EMPTY");
    // The empty background keeps frame 0 for a style that would show frame 2 on the normal one.
    EXPECT_EQ(tooltip.GetCurrentBackground()->GetSpriteFrame(), 0);
    // A style's cursor is still installed at this point, so destroying the cursors must also put
    // the arrow back and clear the handles.
    Game::DestroyCursors();
    EXPECT_EQ(platform::GetCursor(), platform::ArrowCursor());
    EXPECT_EQ(Game::CursorMain, nullptr);
}

class TooltipPixels : public testing::Test {
protected:
    // As a fixture member the renderer exists before the test's actors and outlives them.
    test::OffscreenFrames frames_;
};

TEST_F(TooltipPixels, ATooltipWithEveryRowKindDrawsItsBackgroundTitleTextIconAndBar) {
    Engine::TransformActor root;
    auto* tooltip = new Tooltip;
    root.AddChild(tooltip);
    tooltip->SetStyle(2);
    tooltip->GetTitleActor()->SetFont("fixed");
    tooltip->SetTitle("Farm");
    tooltip->AddText("abcdefghij", Engine::Color::FromArgb(0xFFFF0000));
    // Without a row break before it, the count and its icon continue the row of the red text.
    Game::GameResources(0, 3, 0, 0, 0).AddToTooltip(tooltip, Engine::Color::FromArgb(0xFF0000FF));
    tooltip->AddRowBreak();
    auto* bar = new Engine::ProgressBar;
    // Elapsed time equal to the duration gives a full bar, so the probe near its middle and the
    // one far to the right both find the fill.
    bar->duration_ = 2.0f;
    bar->elapsed_ = 2.0f;
    tooltip->AddProgressBar(bar);
    UseFixedFont(*tooltip);
    tooltip->ShowAt({100.0f, 100.0f});
    root.Update(0.0f);
    frames_.Frame([&] { test::DrawTree(root); });
    // Row 0: "abcdefghij" (100), " 3" (20) and the icon (16): 136 wide in a box of 176.
    // The title: 40 wide at ((176 - 40) / 2, 8).
    const Deku2D::Vector2 size = tooltip->GetSize();
    EXPECT_FLOAT_EQ(size.x, 176.0f);
    // The green style's title band, the parchment under the rows, the face of the wood icon's
    // logs and the bar's fill (tools/make_interface_images.py).
    constexpr uint32_t kBand = 0x2E7D32, kFace = 0xF4ECD8, kWood = 0xB8813F, kFill = 0xF08020;
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    // Each point is the tooltip's corner plus a place in the box. The row starts at (176 - 136) /
    // 2 = 20: the red text covers 20 to 119, " 3" covers 120 to 139 and the icon 140 to 155.
    // Column 127 falls on the space, which this font draws as a box like its other characters.
    const Probe probes[] = {{100 + 5, 100 + 15, kBand},
                            {100 + 5, 100 + 30, kFace},
                            {100 + 170, 100 + 80, kFace},
                            {100 + 70, 100 + 10, test::kWhite},
                            {100 + 25, 100 + 45, test::kRed},
                            {100 + 127, 100 + 40, 0x0000FF},
                            {100 + 20 + 136 - 8, 100 + 35 + 1 + 8, kWood},
                            {100 + 40, 100 + 64, kFill},
                            {100 + 135, 100 + 64, kFill}};
    for (const Probe& p : probes) EXPECT_EQ(frames_.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(TooltipPixels, TitlesAndRowsStandOutFromTheirBoxes) {
    constexpr uint32_t kShortage = 0xC81919;
    struct Case {
        const char* what;
        int kind, style;
        int top, bottom;  // the rows of the box measured, in its own pixels
        bool title;       // the title's colour, else the row's
        uint32_t row;
    };
    const Case cases[] = {
        {"a title alone: the HUD's and the buttons' hints", Tooltip::kEmptyBackground, 3, 3, 26, true, 0},
        {"the title of a refusal", 0, 0, 3, 25, true, 0},
        {"the title while no worker is free", 0, 1, 3, 25, true, 0},
        {"the title of an order", 0, 2, 3, 25, true, 0},
        {"the title of a description", 0, 3, 3, 25, true, 0},
        {"a text row", 0, 2, 30, 55, false, kRowColour.ToArgb() & 0xFFFFFF},
        {"a shortage", 0, 0, 30, 55, false, kShortage},
    };
    for (const Case& c : cases) {
        Engine::TransformActor root;
        auto* tooltip = new Tooltip;
        root.AddChild(tooltip);
        tooltip->SetBackgroundKind(c.kind);
        tooltip->SetStyle(c.style);
        // No title or row is added, so the pixels measured below belong to the box alone.
        tooltip->ShowAt({100.0f, 100.0f});
        root.Update(0.0f);
        frames_.Frame([&] { test::DrawTree(root); });
        const uint32_t text = c.title ? tooltip->GetTitleActor()->Color.ToArgb() & 0xFFFFFF : c.row;
        // The box's mean colour inside its outline and bevel, where its texts stand.
        const int width = static_cast<int>(tooltip->GetSize().x);
        double sums[3] = {0.0, 0.0, 0.0};
        // Counts pixels, not channels, because the loop over x raises it; each channel's sum is
        // divided by the same number.
        int count = 0;
        for (int y = 100 + c.top; y <= 100 + c.bottom; ++y)
            for (int x = 100 + 3; x <= 100 + width - 4; ++x, ++count)
                for (int channel = 0; channel < 3; ++channel)
                    sums[channel] += (frames_.Pixel(x, y) >> (16 - 8 * channel)) & 0xFF;
        uint32_t mean = 0;
        // Red comes first and ends up in the highest of the three bytes, the layout the text
        // colour has after its alpha is masked off.
        for (double sum : sums) mean = (mean << 8) | static_cast<uint32_t>(std::lround(sum / count));
        EXPECT_GE(test::Contrast(text, mean), test::kLeastTextContrast)
            << c.what << ": text " << std::hex << text << " on " << mean;
    }
}

}  // namespace
