// The decorative bird with scripted draws of the standard random function: where each route
// starts, where each flight ends, the waits between flights and the flaps.
#include <gtest/gtest.h>

#include <vector>

#include "src/engine/sprite_actor.h"
#include "tests/level/easy_level.h"
#include "tests/level/life/services_level.h"

namespace {

using DecorativeBird = test::EasyLevelTest;
using BirdRecord = GameScreen::DecorativeBird;

// The eagle's frames are 40 x 28.
constexpr float kWidth = 40.0f, kHeight = 28.0f;

// Routes 0 and 2 fly upwards and so enter from the lower half or from below; 1 and 3 fly downwards
// from the upper half or from above. Routes 0 and 1 come from the left, 2 and 3 from the right.
// The draw is therefore shifted by half a screen where needed: 384 + 116 = 500 for y, 683 + 500 =
// 1183 for x.
TEST_F(DecorativeBird, EachRouteStartsOffScreenOnItsSide) {
    struct Case {
        int route;
        bool fromSide;
        Deku2D::Vector2 start;
        int sequence;
    };
    // The position draw is 500: 500 mod 384 = 116, 500 mod 683 = 500.
    const Case cases[] = {
        {0, true, {-kWidth - 171, 500}, 2}, {0, false, {500, kHeight + 768}, 2},
        {1, true, {-kWidth - 171, 116}, 1}, {1, false, {500, -kHeight - 150}, 1},
        {2, true, {kWidth + 1366, 500}, 3}, {2, false, {1183, kHeight + 768}, 3},
        {3, true, {kWidth + 1366, 116}, 0}, {3, false, {1183, -kHeight - 150}, 0},
    };
    for (const Case& c : cases) {
        // Creation draws four numbers in this order: flap pause, route modulo 4, side when even,
        // and position.
        test::ScriptRandom({2, c.route + 4, c.fromSide ? 2 : 3, 500});
        const BirdRecord& bird = screen->CreateDecorativeBird(0);
        SCOPED_TRACE(testing::Message()
                     << "route " << c.route << (c.fromSide ? " from the side" : " from above or below"));
        EXPECT_EQ(bird.route, c.route);
        EXPECT_EQ(bird.flapPause, 2.0f);
        EXPECT_EQ(bird.bird->GetSpriteId(), "IMG_SH_BIRD_EAGLE");
        EXPECT_EQ(bird.shadow->GetSpriteId(), "IMG_SH_BIRD_SHADOW");
        EXPECT_FLOAT_EQ(bird.bird->Position.x, c.start.x);
        EXPECT_FLOAT_EQ(bird.bird->Position.y, c.start.y);
        EXPECT_FLOAT_EQ(bird.shadow->Position.x, c.start.x);
        // The shadow hangs 150 below its bird. A start from above is therefore at -28 - 150 =
        // -178, which puts the shadow at -28, just out of sight as well.
        EXPECT_FLOAT_EQ(bird.shadow->Position.y, c.start.y + 150);
        EXPECT_EQ(bird.bird->GetSprite().GetSequenceIndex(), c.sequence);
        EXPECT_EQ(bird.shadow->GetSprite().GetSequenceIndex(), c.sequence);
        // The newest pair comes first among the children, even with the birds of earlier cases,
        // and the bird stands before its shadow.
        EXPECT_EQ(screen->GetTop()->GetChild(0), bird.bird);
        EXPECT_EQ(screen->GetTop()->GetChild(1), bird.shadow);
    }
    EXPECT_EQ(screen->CreateDecorativeBird(1).bird->GetSpriteId(), "IMG_SH_BIRD_SEAGULL");
}

TEST_F(DecorativeBird, EachFlightEndsWhenItsLeaderLeavesTheScreenAndTheNextWaitIsDrawn) {
    screen->grid_->LevelSettings.BirdFirstAppearance = 0.0f;
    // Equal ends make the next wait exactly 120 s whatever is drawn.
    screen->grid_->LevelSettings.BirdNextAppearance = {120.0f, 120.0f};
    constexpr float kStep = 1.0f / 60.0f;
    for (int route = 0; route < 4; ++route) {
        for (const bool fromSide : {true, false}) {
            SCOPED_TRACE(testing::Message() << "route " << route << (fromSide ? " from the side" : ""));
            // Drops the earlier birds, whose updates would otherwise use up the scripted draws.
            screen->decorBirds_.clear();
            // The first four draws go to the creation; the flight's start then draws route, side
            // and position again, and those decide the case under test.
            test::ScriptRandom({0, 0, 0, 0, route, fromSide ? 0 : 1, 300});
            BirdRecord& bird = screen->CreateDecorativeBird(0);
            screen->UpdateDecorativeBirds(kStep);  // the wait of 0 s is over: the flight starts
            ASSERT_TRUE(bird.flying);
            // In flight the shadow also trails 55 to the left, an offset it does not have when
            // created.
            EXPECT_FLOAT_EQ(bird.shadow->Position.x, bird.bird->Position.x - 55);
            EXPECT_FLOAT_EQ(bird.shadow->Position.y, bird.bird->Position.y + 150);
            int steps = 0;
            // The limit turns a flight that never ends into a failed assertion instead of an
            // endless loop.
            while (bird.flying && steps < 100000) {
                screen->UpdateDecorativeBirds(kStep);
                ++steps;
            }
            ASSERT_FALSE(bird.flying);
            const bool upwards = route % 2 == 0;
            // The leader is the one that leaves the screen last vertically: going up it is the
            // shadow, 150 below the bird, and going down it is the bird. When the leader is past
            // the edge, its partner is too.
            const Engine::SpriteActor& leader = upwards ? *bird.shadow : *bird.bird;
            const float x = leader.Position.x, y = leader.Position.y;
            const float width = leader.GetSprite().GetCurrentFrame().Width;
            const float height = leader.GetSprite().GetCurrentFrame().Height;
            // The left limit is -171 because the wide screen reaches 171 pixels beyond the 1024
            // wide layout on that side.
            const bool pastSide = route < 2 ? x > width + 1366 : x + width < -171;
            const bool pastEdge = upwards ? y + height < 0 : y > 768;
            EXPECT_TRUE(pastSide || pastEdge) << x << ", " << y;
            EXPECT_EQ(bird.wait, 120.0f);
            EXPECT_EQ(bird.waitClock, 0.0f);
        }
    }
}

TEST_F(DecorativeBird, RouteOneFromAboveFliesRightAndDownAndEndsPastTheBottom) {
    screen->grid_->LevelSettings.BirdFirstAppearance = 0.0f;
    screen->decorBirds_.clear();  // the level's own bird would draw too
    test::ScriptRandom({0, 0, 0, 0, 1, 1, 100, 5000});
    BirdRecord& bird = screen->CreateDecorativeBird(0);
    // This update only starts the flight: the bird still stands at its starting point, so the
    // movement below is measured from there.
    screen->UpdateDecorativeBirds(0.1f);
    ASSERT_TRUE(bird.flying);
    EXPECT_FLOAT_EQ(bird.bird->Position.x, 100);
    EXPECT_FLOAT_EQ(bird.bird->Position.y, -kHeight - 150);
    const Deku2D::Vector2 start = bird.bird->Position;
    screen->UpdateDecorativeBirds(1.0f);
    // The speed is 80 pixels a second along the diagonal, about 56.57 on each axis.
    EXPECT_NEAR(bird.bird->Position.x - start.x, 80 * 0.7071f, 1e-3f);
    EXPECT_NEAR(bird.bird->Position.y - start.y, 80 * 0.7071f, 1e-3f);
    while (bird.flying) screen->UpdateDecorativeBirds(1.0f);
    EXPECT_GT(bird.bird->Position.y, 768.0f);
    // A one second step can overshoot the edge by at most 56.57. From -178, seventeen steps reach
    // about 783.7, while x comes to about 1061.7, well short of the right limit.
    EXPECT_LT(bird.bird->Position.y, 768.0f + 80);
    EXPECT_LT(bird.bird->Position.x, kWidth + 1366);
    // The default range (120, 240): 120 + 5000 mod 12000 / 100.
    EXPECT_FLOAT_EQ(bird.wait, 170.0f);
}

TEST_F(DecorativeBird, ThreeFlapsThenAGlideUntilTheFlapPauseHasPassed) {
    screen->grid_->LevelSettings.BirdFirstAppearance = 0.0f;
    // The first draw becomes the flap pause in whole seconds, here 1.
    test::ScriptRandom({1, 1, 1, 100});
    BirdRecord& bird = screen->CreateDecorativeBird(0);
    ASSERT_TRUE(bird.bird->IsAnimationStarted());
    int flaps = 0, lastCount = 0;
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            // The count goes 0, 1, 2, 0, so each change marks one finished flap and the return to
            // 0 is the third.
            if (bird.flapCount != lastCount) ++flaps;
            lastCount = bird.flapCount;
            return !bird.bird->IsAnimationStarted();
        },
        600, "the glide"));
    EXPECT_EQ(flaps, 3);  // counted up to 2, then back to 0
    for (const Engine::SpriteActor* sprite : {bird.bird, bird.shadow}) {
        EXPECT_FALSE(sprite->IsAnimationStarted());
        EXPECT_EQ(sprite->GetSprite().GetFrameIndex(), 0);
    }
    // Flying, the glide lasts the flap pause (1 s); then both flap again, with a new pause.
    test::ScriptRandom({150});
    // Flight and route are set by hand, so that the updates below advance the glide whatever the
    // bird was doing before.
    bird.flying = true;
    bird.route = 1;
    screen->UpdateDecorativeBirds(0.6f);
    EXPECT_FALSE(bird.bird->IsAnimationStarted());
    // The total of 1.2 s passes the pause of 1 s. The clock restarts at 0 and the extra 0.2 s is
    // not carried over.
    screen->UpdateDecorativeBirds(0.6f);
    EXPECT_TRUE(bird.bird->IsAnimationStarted());
    EXPECT_TRUE(bird.shadow->IsAnimationStarted());
    EXPECT_EQ(bird.flapClock, 0.0f);
    // Later pauses are drawn in hundredths above 3 s, unlike the first one: 150 gives 4.5 s.
    EXPECT_FLOAT_EQ(bird.flapPause, 3.0f + 150 % 200 / 100.0f);
}

}  // namespace
