// The easy mode's first level starts with a built sawmill, which shows the wood it makes, at both
// logical widths: once its timer has run, its product is drawn on its spot, in front of it.
#include <gtest/gtest.h>

#include <cmath>

#include "src/grid/objects/building.h"
#include "tests/level/play_orders.h"
#include "tests/level_pixels/level_pixels.h"

namespace {

using SawmillProduct = test::LevelPixels;
using test::ProductOf;

TEST_P(SawmillProduct, TheBuiltSawmillShowsItsProductOnItsSpotWithinItsTimer) {
    auto* sawmill = dynamic_cast<Game::Building*>(level->Find("Sawmill_1"));
    ASSERT_NE(sawmill, nullptr);
    ASSERT_GT(sawmill->GetResources("Produces").Wood, 0) << "the sawmill names no wood it yields";
    const int timer = static_cast<int>(sawmill->InternalTimeout * 60.0f);
    level->StepUntil([&] { return ProductOf(*screen, sawmill) != nullptr; }, timer + 30,
                     "the sawmill's product within its timer");
    Game::GridObject* product = ProductOf(*screen, sawmill);
    ASSERT_NE(product, nullptr) << "no product in " << sawmill->InternalTimeout << " s";
    EXPECT_EQ(product->GetResources("Produces"), sawmill->GetResources("Produces"));

    test::BackBufferPixels shown, hidden;
    Draw(shown);
    product->SetVisible(false);
    Draw(hidden);
    product->SetVisible(true);
    const test::ChangedBox drawn = test::ChangedBetween(shown, hidden, VirtualScreenWidth, kHeight);
    ASSERT_FALSE(drawn.Empty()) << "the product is not drawn";
    // The spot: the production point from the sawmill's top-left corner as drawn.
    const Deku2D::Vector2 middle = screen->ScreenPointOf(*sawmill);
    const Deku2D::Vector2 offset = sawmill->GetBaseCenter();
    const float spotX = middle.x - offset.x + sawmill->ProductionPoint.x;
    const float spotY = middle.y - offset.y + sawmill->ProductionPoint.y;
    EXPECT_LE(std::abs((drawn.left + drawn.right) / 2.0f - spotX), 4.0f) << drawn.left << "-" << drawn.right;
    EXPECT_LE(std::abs((drawn.top + drawn.bottom) / 2.0f - spotY), 4.0f) << drawn.top << "-" << drawn.bottom;
    EXPECT_GE(drawn.right - drawn.left, 8);
    EXPECT_GE(drawn.bottom - drawn.top, 8);
}

INSTANTIATE_TEST_SUITE_P(Widths, SawmillProduct, testing::Values(1366, 1024));

}  // namespace
