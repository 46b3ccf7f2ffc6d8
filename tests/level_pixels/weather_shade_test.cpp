// The rain's shade on the first sample level, through the level's own weather cycle at both
// logical widths: a second after its fade-in began it is opaque, and a second after its fade-out
// began it is clear and takes no draw: the drawing pass passes it by.
#include <gtest/gtest.h>

#include "src/engine/game_render_visitor.h"
#include "src/level/weather/custom_particle_system.h"
#include "tests/level_pixels/level_pixels.h"

namespace {

// The game's drawing visitor, counting the draws that reach one actor.
class DrawCounter : public Engine::GameRenderVisitor {
public:
    explicit DrawCounter(const Engine::Actor& watched) : watched_(watched) {}
    bool Visit(Engine::Actor* actor) override {
        const bool drawn = GameRenderVisitor::Visit(actor);
        if (drawn && actor == &watched_) ++draws;
        return drawn;
    }

    int draws = 0;

private:
    const Engine::Actor& watched_;
};

class WeatherShade : public test::LevelPixels {
protected:
    void SetUp() override {
        levelPath = "res/json/levels/level1_01.json";
        mode = Game::EGameMode::NORMAL;
        LevelPixels::SetUp();
    }
    // The draws of the shade when the level's layer is drawn with the game's visitor.
    int ShadeDraws(const Engine::SpriteActor& shade) const {
        DrawCounter counter(shade);
        Engine::RenderState base;
        base.Visitor = &counter;
        screen->GetRoot()->TraverseAsRoot(base);
        return counter.draws;
    }
};

TEST_P(WeatherShade, EachFadeEndsOnItsTargetAndAClearShadeIsNotDrawn) {
    ASSERT_NE(screen->weather_, nullptr);
    Engine::SpriteActor& shade = *screen->weather_->GetShade();
    // A second is 63 steps of 16 ms. The shower starts at once; its shade fades in after its
    // delay.
    ASSERT_TRUE(level->StepUntil([&] { return shade.Color.a > 0; }, 600, "the shade's fade-in"));
    level->Step(63);
    EXPECT_EQ(shade.Color.a, 255);
    EXPECT_EQ(ShadeDraws(shade), 1);

    // The shower ends now, and its shade fades out after the delay.
    screen->weatherDuration_ = 0.0f;
    ASSERT_TRUE(level->StepUntil([&] { return !screen->weatherActive_; }, 5, "the shower's end"));
    const int full = shade.Color.a;
    ASSERT_TRUE(level->StepUntil([&] { return shade.Color.a < full; }, 600, "the shade's fade-out"));
    level->Step(63);
    EXPECT_EQ(shade.Color.a, 0);

    // The shade adds nothing to the frame: neither a draw nor a tint. A clear quad would change
    // no pixel either, and the sprite layer submits none, so the drawing pass itself must pass
    // it by.
    EXPECT_EQ(ShadeDraws(shade), 0) << "the clear shade is drawn";
    test::BackBufferPixels asItStands, withoutShade;
    const int primitives = Draw(asItStands);
    const bool visible = shade.Visible;
    shade.SetVisible(false);
    EXPECT_EQ(Draw(withoutShade), primitives);
    shade.SetVisible(visible);
    for (int y = 0; y < kHeight; y += 37)
        for (int x = 0; x < VirtualScreenWidth; x += 41)
            ASSERT_FALSE(Differ(asItStands.Rgb(x, y), withoutShade.Rgb(x, y), 0)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Widths, WeatherShade, testing::Values(1366, 1024));

}  // namespace
