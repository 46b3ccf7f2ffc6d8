// The refusal cross of a click the level makes in the player's stead (a queued bomb order, a kit
// bag's pick-up) stands on the object's place as drawn, as a player's click there would put it,
// at both logical widths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "src/grid/objects/building.h"
#include "tests/level_pixels/level_pixels.h"
#include "tests/support/object_price.h"

namespace {

using AutomaticClickCross = test::LevelPixels;

TEST_P(AutomaticClickCross, TheCrossOfARefusedAutomaticClickStandsOnTheObjectsPlace) {
    struct Case {
        const char* what;
        // Makes the refused click; answers the clicked object.
        std::function<Game::GridObject*()> click;
    };
    const Case cases[] = {
        {"a queued bomb order",
         [this] {
             Game::GridObject* stone = level->Find("Stone_1");
             test::SetPrice(*stone, {0, 0, 0, 0, 1});
             screen->grid_->LevelSettings.Resources.Bombs = 0;
             EXPECT_FALSE(screen->OrderBombAutomatically(stone));
             return stone;
         }},
        {"a kit bag's pick-up",
         [this] {
             auto* farm = static_cast<Game::Building*>(
                 mflect::object_cast(level->Find("Farm_1"), Game::Building::StaticTypeInfo()));
             EXPECT_NE(farm, nullptr);
             screen->BlowUpBuilding(farm);
             EXPECT_EQ(screen->autoPickups_.size(), 1u);
             Game::GridObject* bag = screen->autoPickups_.front();
             // Out of reach of the stock: the pick-up is refused.
             test::SetPrice(*bag, {0, 0, 0, 0, 1});
             screen->grid_->LevelSettings.Resources.Bombs = 0;
             screen->ProcessAutoPickups();
             EXPECT_TRUE(screen->autoPickupsHalted_);
             return bag;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a level of its own.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Game::GridObject* object = c.click();
        Engine::Actor* cross = Cross();
        ASSERT_NE(cross, nullptr) << "the click was not refused";
        test::BackBufferPixels shown, hidden;
        Draw(shown);
        cross->SetVisible(false);
        Draw(hidden);
        // The middle of the pixels the cross changes.
        double sumX = 0.0, sumY = 0.0;
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < VirtualScreenWidth; ++x)
                if (Differ(shown.Rgb(x, y), hidden.Rgb(x, y))) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++count;
                }
        ASSERT_GT(count, 50) << "no cross is drawn";
        // Where the last drawing pass put the object's place.
        const Deku2D::Vector2 place = object->GetRenderState().Position;
        EXPECT_NEAR(sumX / count, place.x, 3.0) << "width " << VirtualScreenWidth;
        EXPECT_NEAR(sumY / count, place.y, 3.0) << "width " << VirtualScreenWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, AutomaticClickCross, testing::Values(1366, 1024));

}  // namespace
