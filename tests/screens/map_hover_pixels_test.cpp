// The map drawn on the offscreen OpenGL context while the pointer goes from a point or a column
// onto a top button: the button takes the hover, so neither the map's tooltip nor the point's
// glow stays drawn beside it, and both come back when the pointer returns; at both logical
// widths the tooltips of the points and columns near the picture's edges stay on the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "src/engine/button.h"
#include "src/engine/window.h"
#include "src/grid/grid_object.h"
#include "src/shell/game_context.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/screens/built_map.h"
#include "tests/screens/drawn_screen_test.h"

namespace {

class MapHoverPixels : public test::DrawnScreenTest {
protected:
    // The map over levels 1 to 14 open, the fourteenth selected, as the start-up builds it.
    MapScreen* OpenMap() {
        for (int level = 0; level < 14; ++level) GetCurrentProfile()->GetLevelRecord(level)->compl_ = 1;
        map_ = harness_->Open(test::NewBuiltMap());
        harness_->Step();
        return map_;
    }
    // The pointer on the place, then a third of a second: past the tooltip's fades.
    void PointAt(Deku2D::Vector2 place) {
        harness_->MoveTo(place);
        harness_->Step(20);
    }
    // The pixels of this frame that change when the actor is hidden.
    static int PixelsDrawnBy(Engine::Actor& actor) {
        const test::BackBufferPixels shown = Frame();
        const bool visible = actor.IsVisible();
        actor.SetVisible(false);
        const test::BackBufferPixels hidden = Frame();
        actor.SetVisible(visible);
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += shown.Rgb(x, y) != hidden.Rgb(x, y) ? 1 : 0;
        return count;
    }

    MapScreen* map_ = nullptr;
};

TEST_F(MapHoverPixels, ATopButtonUnderThePointerTakesTheHoverFromThePointOrColumnItCameFrom) {
    OpenMap();
    Game::Tooltip& tooltip = *map_->GetMapTooltip();
    // An open point that is not the selected (pulsing) one, and an episode column.
    struct Case {
        const char* from;
        const char* button;
    };
    for (const Case& c : {Case{"2_2", "Options"}, Case{"column_1", "Menu"}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.button);
        Game::GridObject& object = *MapObjectsByName.at(c.from);
        Engine::Actor* glow = object.FindChild("Selection", true);
        const bool point = glow != nullptr;
        ASSERT_EQ(point, std::string(c.from) == "2_2");
        const Deku2D::Vector2 on = test::ScreenHarness::HitPoint(object);
        PointAt(on);
        ASSERT_GT(PixelsDrawnBy(tooltip), 0) << "the hovered object shows no tooltip";
        if (point)
            ASSERT_GT(PixelsDrawnBy(*glow), 0) << "the hovered point does not glow";
        else
            ASSERT_EQ(map_->GetHoveredColumn(), 1);

        PointAt(test::ScreenHarness::HitPoint(*map_->GetButton(c.button)));
        ASSERT_TRUE(map_->IsButtonHovered());
        EXPECT_EQ(PixelsDrawnBy(tooltip), 0) << "the map's tooltip stays beside the hovered button";
        if (point)
            EXPECT_EQ(PixelsDrawnBy(*glow), 0) << "the point still glows beside the hovered button";
        else
            EXPECT_EQ(map_->GetHoveredColumn(), -1);

        PointAt(on);
        EXPECT_GT(PixelsDrawnBy(tooltip), 0) << "the object's tooltip does not come back";
        if (point)
            EXPECT_GT(PixelsDrawnBy(*glow), 0) << "the point's glow does not come back";
        else
            EXPECT_EQ(map_->GetHoveredColumn(), 1);
        PointAt({512.0f, 80.0f});  // off every object, for the next case
    }
}

// The screen at each logical width: at 1366 the 1024-pixel picture stands 171 pixels in, with
// black bands beside it.
class MapTooltipBounds : public test::ProfileTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        VirtualScreenWidth = GetParam();
        window_ = std::make_unique<test::OffscreenWindow>(GetParam(), 768);
        harness_ = std::make_unique<test::ScreenHarness>();
        grDone(false);
        ASSERT_EQ(grInit(GetParam(), 768, 32, 0, 1, window_->Get()), 0);
    }
    void TearDown() override {
        harness_.reset();
        window_.reset();
        VirtualScreenWidth = 1024;
        ProfileTest::TearDown();
    }
    test::BackBufferPixels Frame() const {
        test::BackBufferPixels pixels;
        test::DrawFrameOverBlack(pixels, [] { RootWindow->Render(); });
        return pixels;
    }

    std::unique_ptr<test::OffscreenWindow> window_;
    std::unique_ptr<test::ScreenHarness> harness_;
};

TEST_P(MapTooltipBounds, TheTooltipsOfObjectsAtThePicturesEdgesAreDrawnOnThePicture) {
    const int width = GetParam();
    // Levels 1 to 10 open, so the first episode's points and column tell their records.
    for (int level = 0; level < 10; ++level) GetCurrentProfile()->GetLevelRecord(level)->compl_ = 1;
    MapScreen* map = harness_->Open(test::NewBuiltMap());
    harness_->Step();
    Game::Tooltip& tooltip = *map->GetMapTooltip();
    const int pictureLeft = static_cast<int>(Engine::PictureLeft());
    ASSERT_EQ(pictureLeft, (width - 1024) / 2);
    // The episode column stands at the right edge; the first points lie furthest left and right.
    for (const char* name :
         {"column_0", "1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "1_7", "1_8", "1_9", "1_10"}) {
        SCOPED_TRACE(name);
        harness_->MoveTo(test::ScreenHarness::HitPoint(*MapObjectsByName.at(name)));
        harness_->Step(20);
        const test::BackBufferPixels shown = Frame();
        tooltip.SetVisible(false);
        const test::BackBufferPixels hidden = Frame();
        tooltip.SetVisible(true);
        int left = width, right = -1;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < width; ++x)
                if (shown.Rgb(x, y) != hidden.Rgb(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "no tooltip is drawn";
        EXPECT_GE(left, pictureLeft) << "the tooltip reaches into the left band";
        EXPECT_LT(right, pictureLeft + 1024) << "the tooltip reaches into the right band";
        harness_->MoveTo({static_cast<float>(width) / 2.0f, 80.0f});
        harness_->Step(20);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, MapTooltipBounds, testing::Values(1366, 1024));

}  // namespace
