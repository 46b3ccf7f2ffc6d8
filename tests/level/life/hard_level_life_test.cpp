// The hard sample level played headless: its snow comes and goes, its fish and geyser take
// turns, the decorative bird crosses, and the hint bird brings the farm's next level to the
// mail.
#include <gtest/gtest.h>

#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/bird.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"
#include "tests/support/level_harness.h"

namespace {

TEST(HardLevelLife, SnowFishGeyserAndTheDecorativeBirdFollowTheirTimes) {
    *GetCurrentProfile() = Profile{};
    GetCurrentProfile()->mode = Game::EGameMode::HARD;
    test::LevelHarness level("res/json/levels_hard/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->birdOffers_.contains({"Farm", 2}));
    EXPECT_EQ(screen->ambientAnimNames_, std::vector<std::string>{"fishes1"});
    EXPECT_EQ(screen->ambientActivationNames_, std::vector<std::string>{"geyser1"});
    ASSERT_NE(screen->weather_, nullptr);
    ASSERT_EQ(screen->decorBirds_.size(), 1u);
    const GameScreen::DecorativeBird& bird = screen->decorBirds_.front();
    EXPECT_EQ(bird.bird->GetSpriteId(), "IMG_SH_BIRD_SEAGULL");

    level.CloseBriefing();
    ASSERT_EQ(screen->state_, GameScreen::Playing);
    level.Step(4 * 60);
    EXPECT_FALSE(screen->weatherActive_);
    level.Step(2 * 60);  // past 5 s
    EXPECT_TRUE(screen->weatherActive_);
    EXPECT_EQ(screen->weather_->GetState(), Game::CustomParticleSystem::Emitting);
    EXPECT_FALSE(bird.flying);
    level.Step(5 * 60);  // past 10 s
    EXPECT_TRUE(bird.flying);
    // With the harness's fixed draws both groups had their first turn by now.
    EXPECT_EQ(screen->ambientAnimCurrent_, "fishes1");
    EXPECT_EQ(level.Find("geyser1")->GetState(), "Activation");
    level.Step(10 * 60);  // past 20 s: the snow stopped and waits its next turn
    EXPECT_FALSE(screen->weatherActive_);
    EXPECT_EQ(screen->weather_->GetState(), Game::CustomParticleSystem::Stopped);
    EXPECT_GE(screen->weatherDelay_, 20.0f);
    EXPECT_LE(screen->weatherDelay_, 30.0f);
}

TEST(HardLevelLife, TheHintBirdBringsTheFarmsNextLevelToTheMail) {
    *GetCurrentProfile() = Profile{};
    GetCurrentProfile()->mode = Game::EGameMode::HARD;
    test::LevelHarness level("res/json/levels_hard/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mail_, nullptr);
    EXPECT_EQ(screen->bird_->GetTarget(), screen->mail_);
    level.CloseBriefing();
    ASSERT_TRUE(level.StepUntil([&] { return screen->bird_->GetState() == Game::Bird::kPerched; }, 3000,
                                "the landing on the mail"));
    level.Step();
    Game::GridObject* farm = level.Find("Farm_1");
    EXPECT_NE(farm->GetState().find("|Upgradable"), std::string::npos);
    EXPECT_TRUE(Engine::Utils::FindNamed<Engine::SoundActor>(*screen->mail_, "BirdSound")->IsPlaying());
    EXPECT_TRUE(screen->hintTooltip_->IsVisible());
    for (const int levelNumber : {0, 40})
        EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(levelNumber)->u[2], 2);
}

}  // namespace
