// The game settings read from the sample game folder's res/json/settings.json, as every
// window reads them.
#include <gtest/gtest.h>

#include "src/data/game_settings.h"
#include "src/engine/prefab/actor_loader.h"
#include "tests/support/sample_game_folder.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new test::SampleGameFolder);

TEST(SettingsFile, LoadObjectReadsTheSampleSettings) {
    Game::GameSettings settings;
    Engine::Utils::LoadObject(&settings, "GameSettings", "res/json/settings.json");
    EXPECT_FLOAT_EQ(settings.DoubleClickTime, 0.35f);
    EXPECT_FLOAT_EQ(settings.DoubleClickDistance, 8.0f);
    EXPECT_EQ(settings.ShadowColor, Engine::Color(150, 155, 190, 235));
    EXPECT_EQ(settings.WeatherSettings.Rain.SpeedRange, "420:560");
    EXPECT_FLOAT_EQ(settings.StorehouseRatios.Lvl2, 2.0f);
}

}  // namespace
