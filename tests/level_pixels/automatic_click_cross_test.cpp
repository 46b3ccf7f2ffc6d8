// The refusal cross of a click the level makes in the player's stead (a queued bomb order, a kit
// bag's pick-up) stands on the object's picture, where a player's click on it would put it, at
// both logical widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "src/grid/objects/building.h"
#include "tests/level_pixels/level_pixels.h"
#include "tests/support/object_price.h"

namespace {

class AutomaticClickCross : public test::LevelPixels {
protected:
    struct Drawn {
        int count = 0;
        Deku2D::Vector2 middle{0.0f, 0.0f};
    };
    // The pixels the actor's showing changes in the scene, and the middle of the box around them.
    Drawn DrawnBy(Engine::Actor& actor) {
        test::BackBufferPixels shown, hidden;
        Draw(shown);
        actor.SetVisible(false);
        Draw(hidden);
        actor.SetVisible(true);
        Drawn drawn;
        int left = VirtualScreenWidth, right = -1, top = kHeight, bottom = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < VirtualScreenWidth; ++x)
                if (Differ(shown.Rgb(x, y), hidden.Rgb(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    ++drawn.count;
                }
        drawn.middle = {(left + right + 1) / 2.0f, (top + bottom + 1) / 2.0f};
        return drawn;
    }
};

TEST_P(AutomaticClickCross, TheCrossOfARefusedAutomaticClickStandsOnTheObjectsPicture) {
    struct Case {
        const char* what;
        const char* level;
        Game::EGameMode mode;
        // Makes the refused click; answers the clicked object.
        std::function<Game::GridObject*()> click;
    };
    const Case cases[] = {
        {"a queued rock's bomb order with the bombs spent", "res/json/levels/level2_01.json",
         Game::EGameMode::NORMAL,
         [this] {
             Game::GridObject* rock = level->Find("Rock_2");
             EXPECT_NE(rock, nullptr);
             screen->grid_->LevelSettings.Resources.Bombs = 0;
             EXPECT_FALSE(screen->OrderBombAutomatically(rock));
             return rock;
         }},
        {"a kit bag's pick-up", "res/json/levels_easy/level1_01.json", Game::EGameMode::EASY,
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
        TearDown();
        levelPath = c.level;
        mode = c.mode;
        SetUp();
        Game::GridObject* object = c.click();
        ASSERT_NE(object, nullptr);
        Engine::Actor* cross = Cross();
        ASSERT_NE(cross, nullptr) << "the click was not refused";
        const Drawn mark = DrawnBy(*cross);
        ASSERT_GT(mark.count, 50) << "no cross is drawn";
        cross->SetVisible(false);
        const Drawn picture = DrawnBy(*object);
        ASSERT_GT(picture.count, 50) << "the object is not drawn";
        EXPECT_NEAR(mark.middle.x, picture.middle.x, 3.0) << "width " << VirtualScreenWidth;
        EXPECT_NEAR(mark.middle.y, picture.middle.y, 3.0) << "width " << VirtualScreenWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, AutomaticClickCross, testing::Values(1366, 1024));

}  // namespace
