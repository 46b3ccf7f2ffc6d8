// The radial bar: the fan that SetProgress builds, a bar without frames, and a half bar drawn
// on the offscreen context. The sample disc is 64 x 64, so the rim lies 32 from the centre.
#include "src/widgets/radial_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/engine/game_render_visitor.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/draw_tree.h"
#include "tests/widgets/widget_folder.h"

namespace {

using Game::RadialBar;

// The sprite gives the fan its size. A bar without one keeps its vertices at 0, as a test below
// shows.
std::unique_ptr<RadialBar> MakeBar() {
    auto bar = std::make_unique<RadialBar>();
    bar->SetSprite(Game::ResourceFrontEnd::GetManifest().GetSprite("IMG_SH_BAR_ROUND"));
    return bar;
}

// Degrees run clockwise from twelve o'clock with y pointing down, hence sine for x and minus
// cosine for y. At 90 degrees the vertex is (32, 0) and its texture place (1, 0.5). Positions get
// the wider tolerance because their values are larger.
void ExpectRim(const RadialBar& bar, int vertex, double degrees) {
    const double angle = degrees * 3.141592653589793 / 180.0;
    EXPECT_NEAR(bar.GetVertices()[vertex].x, 32 * std::sin(angle), 1e-4) << vertex;
    EXPECT_NEAR(bar.GetVertices()[vertex].y, -32 * std::cos(angle), 1e-4) << vertex;
    EXPECT_NEAR(bar.GetTexCoords()[vertex].x, 0.5 + 0.5 * std::sin(angle), 1e-6) << vertex;
    EXPECT_NEAR(bar.GetTexCoords()[vertex].y, 0.5 - 0.5 * std::cos(angle), 1e-6) << vertex;
}

TEST(RadialBar, ProgressGivesTheSectorsFromTwelveOClockClockwise) {
    struct Case {
        float progress;
        float kept;
        int triangles;
        double lastDegrees;  // of rim vertex triangles + 1, clockwise from twelve o'clock
    };
    // The count is the number of whole eighths plus one, at most 8. Progress 0.5 is 4 eighths, so
    // 5 triangles, the last one without width: vertices 5 and 6 both lie at 180 degrees. 0.9 is
    // 7.2 eighths, so 8 triangles ending at 324. Values outside 0 to 1 are clamped first.
    const Case cases[] = {{0.0f, 0.0f, 1, 0},     {0.5f, 0.5f, 5, 180}, {1.0f, 1.0f, 8, 360},
                          {1.5f, 1.0f, 8, 360},   {-1.0f, 0.0f, 1, 0},  {0.9f, 0.9f, 8, 324},
                          {0.125f, 0.125f, 2, 45}};
    for (const Case& c : cases) {
        auto bar = MakeBar();
        bar->SetProgress(c.progress);
        EXPECT_EQ(bar->GetProgress(), c.kept) << c.progress;
        ASSERT_EQ(bar->GetTriangleCount(), c.triangles) << c.progress;
        EXPECT_EQ(bar->GetVertices()[0].x, 0.0f);
        EXPECT_EQ(bar->GetTexCoords()[0].x, 0.5f);
        // Rim vertices stand 45 degrees apart starting at vertex 1, as vertex 0 is the centre.
        // Only the closing vertex, checked after the loop, follows the exact progress.
        for (int i = 1; i <= c.triangles; ++i) ExpectRim(*bar, i, (i - 1) * 45.0);
        ExpectRim(*bar, c.triangles + 1, c.lastDegrees);
    }
}

TEST(RadialBar, AFreshBarAtNinetyPercentEqualsOneThatGotThereInSmallSteps) {
    auto fresh = MakeBar(), stepped = MakeBar();
    fresh->SetProgress(0.9f);
    // The last step is 90 / 100.0f, the same float as 0.9f, so the results can be compared
    // exactly. A fan that built on its previous state could differ.
    for (int step = 0; step <= 90; ++step) stepped->SetProgress(step / 100.0f);
    ASSERT_EQ(fresh->GetTriangleCount(), stepped->GetTriangleCount());
    // A fan of n triangles has n + 2 vertices, so the last index is n + 1.
    for (int i = 0; i <= fresh->GetTriangleCount() + 1; ++i) {
        EXPECT_EQ(fresh->GetVertices()[i].x, stepped->GetVertices()[i].x) << i;
        EXPECT_EQ(fresh->GetVertices()[i].y, stepped->GetVertices()[i].y) << i;
        EXPECT_EQ(fresh->GetTexCoords()[i].x, stepped->GetTexCoords()[i].x) << i;
    }
}

TEST(RadialBar, ABarWithoutFramesCountsButHasNoVerticesToPlace) {
    RadialBar bar;  // a fresh bar's sprite is empty
    bar.SetProgress(0.5f);
    EXPECT_EQ(bar.GetTriangleCount(), 5);
    // Goes over the whole array, including entries that this progress does not use.
    for (const Deku2D::Vector2& vertex : bar.GetVertices()) EXPECT_EQ(vertex.x, 0.0f);
}

class RadialBarPixels : public testing::Test {
protected:
    void Draw(RadialBar& bar) {
        frames_.Frame([&] { test::DrawTree(bar); });
    }
    test::OffscreenFrames frames_;
};

TEST_F(RadialBarPixels, AHalfBarCoversTheRightHalfOfTheDiscOpaqueAndUntinted) {
    auto bar = MakeBar();
    bar->SetPosition({300, 300});
    // Red at a quarter of full alpha: if it were applied, the disc would come out both tinted and
    // see-through.
    bar->SetColor(Engine::Color::FromArgb(0x40FF0000));  // the world colour is not applied
    bar->SetProgress(0.5f);
    Draw(*bar);
    const uint32_t disc = 0x30C030;
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    // The position is the centre of the disc. The right half shows down to two pixels from the
    // middle line, the left half stays black, and 340 is 40 from the centre, beyond the rim at 32.
    const Probe probes[] = {{316, 300, disc},         {316, 284, disc},         {316, 316, disc},
                            {302, 275, disc},         {284, 300, test::kBlack}, {284, 316, test::kBlack},
                            {298, 284, test::kBlack}, {340, 300, test::kBlack}};
    for (const Probe& p : probes) EXPECT_EQ(frames_.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(RadialBarPixels, ABarWithoutFramesDrawsNothing) {
    RadialBar bar;
    bar.SetPosition({300, 300});
    // Full progress, so that a bar which did draw would mark as much of the counted square as it
    // can.
    bar.SetProgress(1.0f);
    Draw(bar);
    EXPECT_EQ(frames_.Count(200, 200, 400, 400, test::kBlack), 200 * 200);
}

}  // namespace
