// The tooltip's progress bar: its width, the fill by the share of time gone, a bar made by
// name, a duration of 0, and a half bar drawn on the offscreen context.
#include "src/engine/progress_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "src/engine/game_render_visitor.h"
#include "tests/support/draw_tree.h"
#include "tests/support/reflection_documents.h"
#include "tests/widgets/widget_folder.h"

namespace {

using Engine::ProgressBar;

// Column 1 of the fill's mesh is its right edge; row 0 or 1 picks one of its two ends.
float FillRight(ProgressBar& bar, int row) {
    return bar.GetFill()->GetVertex(1, row).position->x;
}

TEST(ProgressBar, TheWidthIsAtLeastFortyAndTheHeightSeventeen) {
    struct Case {
        float asked, width;
    };
    // Below, at and above the minimum. The pictures are 40 wide at scale 1, so 64 gives 64 / 40 =
    // 1.6, while 30 is raised to 40 and gives 1. Only the x scale may change.
    for (const Case c : {Case{30.0f, 40.0f}, Case{64.0f, 64.0f}, Case{40.0f, 40.0f}}) {
        ProgressBar bar;
        bar.SetWidth(c.asked);
        EXPECT_EQ(bar.GetSize().x, c.width) << c.asked;
        EXPECT_EQ(bar.GetSize().y, 17.0f) << c.asked;
        EXPECT_FLOAT_EQ(bar.GetBorder()->Scale.x, c.width / 40.0f) << c.asked;
        EXPECT_FLOAT_EQ(bar.GetBackground()->Scale.x, c.width / 40.0f) << c.asked;
        EXPECT_EQ(bar.GetBorder()->Scale.y, 1.0f) << c.asked;
    }
}

// The first child is drawn on top, so the child order is the drawing order reversed.
TEST(ProgressBar, TheBorderIsOnTopOfTheFillOnTopOfTheBackground) {
    ProgressBar bar;
    ASSERT_EQ(bar.GetChildCount(), 3);
    EXPECT_EQ(bar.GetChild(0), bar.GetBorder());
    EXPECT_EQ(bar.GetChild(1), bar.GetFill());
    EXPECT_EQ(bar.GetChild(2), bar.GetBackground());
    EXPECT_EQ(bar.GetBorder()->GetSpriteFrame(), 1);
    EXPECT_EQ(bar.GetBackground()->GetSpriteFrame(), 0);
    EXPECT_EQ(bar.GetFill()->GetSpriteFrame(), 2);
}

TEST(ProgressBar, TheFillReachesTheShareOfTimeGoneBetweenTheInsets) {
    struct Case {
        // Update adds the step to elapsed before it places the right edge.
        float duration, elapsed, step, right;
    };
    // 64 wide: the fill runs from 13 to 51. A duration not above 0 shows a full bar.
    const Case cases[] = {{2.0f, 1.0f, 0.0f, 32.0f},
                          {2.0f, 0.0f, 0.5f, 22.5f},
                          {2.0f, 2.0f, 0.5f, 51.0f},
                          {0.0f, 0.0f, 0.016f, 51.0f},
                          {-1.0f, 0.0f, 0.016f, 51.0f}};
    for (const Case& c : cases) {
        ProgressBar bar;
        bar.SetWidth(64.0f);
        bar.duration_ = c.duration;
        bar.elapsed_ = c.elapsed;
        bar.Update(c.step);
        for (int row = 0; row < 2; ++row) {
            EXPECT_FLOAT_EQ(bar.GetFill()->GetVertex(0, row).position->x, 13.0f);
            // Both edges take the same texture column, so the fill looks the same at each width
            // and is never squeezed.
            EXPECT_FLOAT_EQ(bar.GetFill()->GetVertex(0, row).texCoord->x, 0.5f);
            EXPECT_FLOAT_EQ(bar.GetFill()->GetVertex(1, row).texCoord->x, 0.5f);
            EXPECT_FLOAT_EQ(FillRight(bar, row), c.right) << c.duration << " " << c.elapsed;
        }
    }
}

// A bar from the registry has had no SetWidth call, so it has the least width, 40. With no
// duration it is full, up to 40 - 13 = 27.
TEST(ProgressBar, OneMadeByNameIsCompleteWithNoTimeAndCasts) {
    const mflect::type_info& record = test::Record("ProgressBar");
    auto* bar = static_cast<ProgressBar*>(record.create_instance());
    EXPECT_EQ(mflect::object_cast(bar, &record), bar);
    EXPECT_NE(mflect::object_cast(bar, Engine::TransformActor::StaticTypeInfo()), nullptr);
    EXPECT_EQ(bar->GetChildCount(), 3);
    EXPECT_EQ(bar->duration_, 0.0f);
    EXPECT_EQ(bar->elapsed_, 0.0f);
    bar->Update(0.016f);
    EXPECT_FLOAT_EQ(FillRight(*bar, 0), 27.0f);
    // Made by the record, so it is given back to the record and not deleted directly.
    record.destroy_instance(bar);
}

// A bar makes its three pictures itself, so a clone that also copied the children would have six.
// The getters must lead to the clone's own children, not to those of the source.
TEST(ProgressBar, ACloneHasItsThreePicturesOnceInTheirOrder) {
    ProgressBar bar;
    bar.SetWidth(64.0f);
    std::unique_ptr<ProgressBar> clone(static_cast<ProgressBar*>(bar.Clone()));
    ASSERT_EQ(clone->GetChildCount(), 3);
    EXPECT_EQ(clone->GetChild(0), clone->GetBorder());
    EXPECT_EQ(clone->GetChild(1), clone->GetFill());
    EXPECT_EQ(clone->GetChild(2), clone->GetBackground());
    EXPECT_FLOAT_EQ(clone->GetBorder()->Scale.x, 64.0f / 40.0f);
    clone->Update(0.016f);  // no time: full to the right inset
    EXPECT_FLOAT_EQ(FillRight(*clone, 0), 64.0f - 13.0f);
}

class ProgressBarPixels : public testing::Test {
protected:
    test::OffscreenFrames frames_;
};

TEST_F(ProgressBarPixels, AHalfBarIsOrangeFromTheLeftInsetToTheMiddleAndDarkBeyond) {
    Engine::Actor root;
    auto* bar = new ProgressBar;
    root.AddChild(bar);
    bar->SetWidth(64.0f);
    bar->SetPosition({100.0f, 100.0f});
    bar->duration_ = 2.0f;
    bar->elapsed_ = 1.0f;
    // A step of 0 places the fill for the times set above without moving them on.
    bar->Update(0.0f);
    frames_.Frame([&] { test::DrawTree(root); });
    constexpr uint32_t kOrange = 0xF08020, kDark = 0x302010;
    // With the bar at x = 100 the fill covers 113 up to 132. So 120 and 131 are orange, 133 is
    // past the fill, and 110 lies before the left inset.
    EXPECT_EQ(frames_.Pixel(100 + 20, 108), kOrange);
    EXPECT_EQ(frames_.Pixel(100 + 31, 108), kOrange);
    EXPECT_EQ(frames_.Pixel(100 + 33, 108), kDark);
    EXPECT_EQ(frames_.Pixel(100 + 10, 108), kDark);
    // The right and bottom limits are exclusive: 19 columns by 9 rows, all of them orange.
    EXPECT_EQ(frames_.Count(100 + 13, 104, 100 + 32, 113, kOrange), 19 * 9);
}

}  // namespace
