// The weather: its emitters over the emission area, the particles' life, shrinking and fade-in,
// the pool that takes them back, the shade's fades, and steady rain that allocates nothing.
#include "src/level/weather/weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "src/data/game_settings.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/random.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/level/weather/emitter.h"
#include "tests/weather/allocation_count.h"

namespace {

using Game::CustomParticleSystem;

// Every value of the standard random function is the given one.
class WeatherTest : public testing::Test {
protected:
    // The source reads the member on each call, so a test changes the value just by assigning to
    // random. It captures the fixture, which is why TearDown has to take it out again.
    void SetUp() override {
        Engine::Utils::SetStandardRandomSource([this] { return random; });
    }
    void TearDown() override { Engine::Utils::SetStandardRandomSource({}); }

    // A system of the parameters with no emitters.
    static std::unique_ptr<CustomParticleSystem> System(const CustomParticleParams& params) {
        auto system = std::make_unique<CustomParticleSystem>();
        system->Setup(params);
        return system;
    }
    // Equal range ends fix the speed at 100, the life at 2 and the scale at 1 whatever the random
    // value is. The direction has length 2 on purpose, so that a missing normalisation would
    // double the distance flown.
    static CustomParticleParams Drop() {
        CustomParticleParams params;
        params.spriteId = "IMG_FX_RAINDROP";
        params.shadeSpriteId = "IMG_FX_RAIN_SHADE";
        params.direction = {0.0f, 2.0f};
        params.speedRange = {100.0f, 100.0f};
        params.lifeRange = {2.0f, 2.0f};
        params.scaleRange = {1.0f, 1.0f};
        params.scaleChangeTime = 5.0f;  // keeps its size
        params.appearTime = 0.0f;
        return params;
    }
    static CustomParticle* Flying(const CustomParticleSystem& system) {
        // This holds only after an Emit has put a particle in as the first child; the cast itself
        // checks nothing.
        return static_cast<CustomParticle*>(system.GetChild(0));
    }

    int random = 0;
};

TEST_F(WeatherTest, EmittersSpreadOverTheScreenWidenedForSlantingFlight) {
    struct Case {
        float speedDir;
        int columns, rows;
        float width, left;
        std::vector<Deku2D::Vector2> firstColumn;  // rows 0 .. rows - 1 of column 0
    };
    // The left edge is half of what the width has beyond 1024: (1366 - 1024) / 2 = 171. At 60 and
    // 120 degrees the area grows by 384, which is 768 x 0.5, the size of the cosine, and half of
    // that, 192, goes to the left. With four rows the step down is 768 / 4 = 192, and odd rows
    // move left by half a column, 1366 / 2 / 2 = 341.5.
    const Case cases[] = {
        {90, 4, 1, 1366, -171, {{0, 0}}},
        {60, 4, 1, 1366 + 384, -171 - 192, {{0, 0}}},
        // Flight slanting to the left widens the area as much: it still covers the whole screen.
        {120, 4, 1, 1366 + 384, -171 - 192, {{0, 0}}},
        {90, 2, 4, 1366, -171, {{0, 0}, {-341.5f, 192}, {0, 384}, {-341.5f, 576}}},
    };
    Game::WeatherSettings settings;
    for (const Case& c : cases) {
        settings.Rain.SpeedDir = c.speedDir;
        settings.Rain.EmittersCols = c.columns;
        settings.Rain.EmittersRows = c.rows;
        settings.Rain.EmitTimeRange = "1:1";
        const std::unique_ptr<CustomParticleSystem> system(Game::CreateWeather(settings, "Rain"));
        ASSERT_NE(system, nullptr);
        const std::vector<Game::Emitter*>& emitters = system->GetEmitters();
        ASSERT_EQ(emitters.size(), static_cast<size_t>(c.columns * c.rows));
        EXPECT_NEAR(system->GetPosition().x, c.left, 1e-2f) << c.speedDir;
        EXPECT_EQ(system->GetPosition().y, 0.0f);
        for (int i = 0; i < c.rows; ++i) {
            // Emitters are stored column by column, so the first c.rows entries are column 0 and
            // index c.rows starts column 1. Positions are relative to the system; the table gives
            // x for a width of 1366 and is scaled to the case's width.
            EXPECT_NEAR(emitters[i]->GetPosition().x, c.firstColumn[i].x * c.width / 1366, 1e-2f) << i;
            EXPECT_EQ(emitters[i]->GetPosition().y, c.firstColumn[i].y);
        }
        // The next column lies a column's width on.
        EXPECT_NEAR(emitters[c.rows]->GetPosition().x, c.width / c.columns, 1e-2f);
        EXPECT_FALSE(emitters[0]->IsActive());
        EXPECT_EQ(system->GetState(), CustomParticleSystem::Stopped);
        EXPECT_NEAR(system->GetShade()->GetScale().x, c.width, 1e-2f);
    }
}

TEST_F(WeatherTest, OnlyTheThreeTypesMakeWeatherAndAnOversizedGridMakesNone) {
    Game::WeatherSettings settings;
    // The type has to match exactly: a lower-case letter or a trailing space is already another
    // name.
    for (const char* type : {"", "Fog", "rain", "Rain "})
        EXPECT_EQ(Game::CreateWeather(settings, type), nullptr) << type;
    for (const char* type : {"Rain", "Snow", "Smoke"}) delete Game::CreateWeather(settings, type);
    // The product, 10,000,000,000, does not fit in a 32-bit int, so the size of the grid cannot be
    // judged from an int multiplication.
    settings.Snow.EmittersCols = 100000;
    settings.Snow.EmittersRows = 100000;
    EXPECT_EQ(Game::CreateWeather(settings, "Snow"), nullptr);
}

TEST_F(WeatherTest, AParticleDiesOnTheUpdateAfterItsLifeAndIsUsedAgain) {
    const auto system = System(Drop());
    system->Emit({10, 20});
    CustomParticle* drop = Flying(*system);
    EXPECT_EQ(drop->GetPosition().y, 20.0f);
    // The fifth update begins at age 2.0, which equals the life and does not end it yet. The sixth
    // begins at 2.5 and does, so a particle outlives its life by up to one update.
    for (int i = 0; i < 5; ++i) system->Update(0.5f);  // age 2.5
    EXPECT_EQ(drop->GetParent(), system.get());
    EXPECT_FLOAT_EQ(drop->GetPosition().y, 20.0f + 2.5f * 100.0f);  // the direction is made of length 1
    system->Update(0.5f);
    EXPECT_EQ(drop->GetParent(), nullptr);
    EXPECT_FALSE(drop->IsAlive());
    ASSERT_EQ(system->GetPool().size(), 1u);
    // The flag beside each pooled particle tells whether it is in flight; false makes it available
    // to the next Emit.
    EXPECT_FALSE(system->GetPool()[0].second);
    system->Emit({0, 0});
    EXPECT_EQ(system->GetPool().size(), 1u);
    EXPECT_EQ(Flying(*system), drop);
    EXPECT_EQ(drop->GetAge(), 0.0f);
    // The one pooled particle is flying again, so this Emit finds none free and the pool has to
    // grow.
    system->Emit({0, 0});
    EXPECT_EQ(system->GetPool().size(), 2u);
}

TEST_F(WeatherTest, TheShrinkSwitchHoldsForTheWholeLifeAndAShrunkParticleLeavesAtOnce) {
    struct Case {
        float scaleChangeTime;
        bool shrinks;
    };
    // With a life of 2 seconds, a change time below 2 shrinks the particle and one of 2 or more
    // does not. The shrinking is not delayed until that time: for 0.5 the size after one second is
    // 1 - 0.3 x 1 = 0.7, the same as for 0.
    for (const Case& c : {Case{0.0f, true}, Case{0.5f, true}, Case{2.0f, false}, Case{3.0f, false}}) {
        CustomParticleParams params = Drop();
        params.scaleChangeTime = c.scaleChangeTime;
        params.scaleSpeed = {0.3f, 0.2f};
        const auto system = System(params);
        system->Emit({0, 0});
        CustomParticle* drop = Flying(*system);
        system->Update(1.0f);
        EXPECT_FLOAT_EQ(drop->GetSizeScale().x, c.shrinks ? 0.7f : 1.0f) << c.scaleChangeTime;
        EXPECT_FLOAT_EQ(drop->GetScale().y, c.shrinks ? 0.8f : 1.0f) << c.scaleChangeTime;
    }
    CustomParticleParams params = Drop();
    params.scaleChangeTime = 0.0f;
    // In 0.6 seconds this takes off 2 x 0.6 = 1.2, more than the whole scale of 1. The scale stops
    // at 0 instead of turning negative, and the particle returns to the pool in the same update.
    params.scaleSpeed = {2.0f, 2.0f};
    const auto system = System(params);
    system->Emit({0, 0});
    CustomParticle* drop = Flying(*system);
    system->Update(0.6f);
    EXPECT_EQ(drop->GetParent(), nullptr);  // life left: 1.4 s
    EXPECT_EQ(drop->GetScale().x, 0.0f);
    EXPECT_FALSE(system->GetPool()[0].second);
}

TEST_F(WeatherTest, AParticleFadesInOverItsAppearTimeAndSways) {
    // The record goes through WeatherParams, so its "first:second" texts are parsed as well. A
    // speed of 0 leaves the sway as the sole movement, and a change time of 20 against a life of 9
    // keeps the size.
    CustomParticleParams params = Game::WeatherParams([] {
        Game::ParticleSettings record;
        record.SpeedRange = "0:0";
        record.LifeTimeRange = "9:9";
        record.ScaleRange = "1:1";
        record.ScaleChangeTime = 20;
        record.Deviation = "10:0";
        record.AppearTime = 1.0f;
        record.SpriteId = "IMG_FX_SNOWFLAKE";
        return record;
    }());
    ASSERT_TRUE(params.sway);
    const auto system = System(params);
    system->Emit({0, 0});
    CustomParticle* flake = Flying(*system);
    system->Update(0.5f);
    // Halfway through the appear time the alpha is 255 x 0.5 = 127.5, truncated. The sway adds
    // sin(age) x 10 x step, here about 2.4, with the age already moved on by this step.
    EXPECT_EQ(flake->Color.a, 127);
    EXPECT_NEAR(flake->GetPosition().x, std::sin(0.5) * 10 * 0.5, 1e-4);  // sway only
    EXPECT_EQ(flake->GetPosition().y, 0.0f);
    system->Update(1.0f);
    EXPECT_EQ(flake->Color.a, 255);
}

TEST_F(WeatherTest, NarrowAndReversedRangesGiveTheirFirstEnd) {
    // A random value of 0 would give the first end for any range, so a large one is needed to show
    // that these ranges ignore it.
    random = 32767;
    CustomParticleParams params = Drop();
    params.lifeRange = {1.0f, 1.005f};
    params.speedRange = {300.0f, 200.0f};
    params.scaleRange = {0.5f, 0.5f};
    CustomParticle drop(params);
    EXPECT_EQ(drop.GetLifeTime(), 1.0f);
    EXPECT_EQ(drop.GetVelocity().y, 300.0f);
    CustomParticleSystem system;
    Game::Emitter emitter(&system, 0.4f, 0.1f);
    EXPECT_EQ(emitter.GetNextEmit(), 0.4f);
    params.lifeRange = {1.0f, 2.0f};
    // A range of usable width moves in hundredths: 32767 % 100 = 67 gives 1.67. The range of 0.005
    // above is narrower than one such step.
    EXPECT_FLOAT_EQ(CustomParticle(params).GetLifeTime(), 1.0f + 32767 % 100 / 100.0f);
}

TEST_F(WeatherTest, TheShadeFadesInAfterItsDelayAndOutFromWhereAStopFindsIt) {
    CustomParticleParams params = Drop();
    params.shadeDelay = 0.5f;
    const auto system = System(params);
    Engine::SpriteActor& shade = *system->GetShade();
    EXPECT_EQ(shade.Color.ToArgb(), 0x00FFFFFFu);
    EXPECT_FALSE(shade.Visible);
    system->Start();
    // Each update uses the time gathered before its own step, so the first one after Start or Stop
    // still counts as 0 seconds.
    const auto step = [&](int steps) {
        for (int i = 0; i < steps; ++i) system->Update(0.25f);
    };
    step(3);  // 0, 0.25, 0.5 seconds: not yet inside the second after the delay
    EXPECT_EQ(shade.Color.a, 0);
    step(1);  // 0.75 - 0.5
    EXPECT_EQ(shade.Color.a, 63);
    // Stop starts the clock again and the delay counts anew, so the alpha of 63 holds for three
    // updates. After that it falls in proportion from 63: at 1.25 seconds, 63 x (1 - 0.75) =
    // 15.75, truncated to 15.
    system->Stop();
    step(3);
    EXPECT_EQ(shade.Color.a, 63);
    step(3);  // down from 63, never up
    EXPECT_EQ(shade.Color.a, 15);
    EXPECT_TRUE(shade.Visible);
    step(1);  // a second after the delay the fade ends on clear, and a clear shade is not drawn
    EXPECT_EQ(shade.Color.a, 0);
    EXPECT_FALSE(shade.Visible);
    step(8);
    EXPECT_EQ(shade.Color.a, 0);
    EXPECT_FALSE(shade.Visible);
    // The fade-in also begins from a clock of 0: the fourth update is at 0.75 seconds and gives
    // 63, the sixth at 1.25 and gives 191.
    system->Start();
    step(4);
    EXPECT_EQ(shade.Color.a, 63);
    EXPECT_TRUE(shade.Visible);
    step(2);
    EXPECT_EQ(shade.Color.a, 191);
    step(1);  // a second after the delay the fade-in ends opaque, and stays so
    EXPECT_EQ(shade.Color.a, 255);
    step(8);
    EXPECT_EQ(shade.Color.a, 255);
}

TEST_F(WeatherTest, SteadyRainAllocatesNothingOnceItsPoolHasGrown) {
    // The fixture's constant source is removed so that particles vary as in play, and the fixed
    // seed makes every run the same.
    Engine::Utils::SetStandardRandomSource({});
    Engine::Utils::SeedStandardRandom(7);
    Game::GameSettings settings;
    Engine::Utils::LoadObject(&settings, "GameSettings", "res/json/settings.json");
    const std::unique_ptr<CustomParticleSystem> rain(Game::CreateWeather(settings.WeatherSettings, "Rain"));
    ASSERT_NE(rain, nullptr);
    rain->Start();
    // These 48 seconds let the pool reach its largest size; growth that belongs to the warm-up
    // must not fall into the counted part.
    for (int i = 0; i < 3000; ++i) rain->Update(0.016f);
    const size_t pooled = rain->GetPool().size();
    EXPECT_GT(pooled, 100u);
    {
        // One known allocation has to be counted first, or the zero below would also pass with a
        // counter that is not connected. The block ends the probe before the next count begins, as
        // both share one counter and one switch.
        const test::AllocationCount probe;  // the count is live
        std::vector<int> grown;
        grown.reserve(64);
        EXPECT_EQ(probe.Count(), 1);
    }
    const test::AllocationCount allocations;
    for (int i = 0; i < 1000; ++i) rain->Update(0.016f);
    EXPECT_EQ(allocations.Count(), 0);
    // An unchanged pool shows that the emissions of the last 16 seconds were served by returned
    // particles.
    EXPECT_EQ(rain->GetPool().size(), pooled);
}

}  // namespace
