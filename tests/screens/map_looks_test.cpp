// The map's looks and tooltips from the profile's records: point states by completion, secrets
// and mode, companions, episode columns, the bonus point, and the level and column tooltips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "tests/screens/map_fixture.h"

namespace {

using test::MapTest;

// Each case is a run of its own over level 0 alone, whose point is 1_1 and whose companion is
// h_1_1. The companion takes the same completion state but never the ALL_SECRETS part.
TEST_F(MapTest, PointsShowTheirRecordsCompletionSecretsAndModeAndCompanionsLeaveOutTheSecrets) {
    struct Case {
        Game::EGameMode mode;
        int compl_;
        bool allKeys;
        const char* point;
        const char* companion;
    };
    // Completion 0 is locked, 1 open, 2 finished and 3 finished as an expert. Relax folds 2 and 3
    // into FIN_RELAX, while an open level looks the same there as in normal mode.
    const Case cases[] = {
        {Game::EGameMode::NORMAL, 0, false, "LOCKED", "LOCKED"},
        {Game::EGameMode::NORMAL, 1, false, "AVAILABLE", "AVAILABLE"},
        {Game::EGameMode::NORMAL, 2, false, "FIN_NORMAL", "FIN_NORMAL"},
        {Game::EGameMode::NORMAL, 2, true, "FIN_NORMAL|ALL_SECRETS", "FIN_NORMAL"},
        {Game::EGameMode::HARD, 3, false, "FIN_EXPERT", "FIN_EXPERT"},
        {Game::EGameMode::EASY, 3, true, "FIN_EXPERT|ALL_SECRETS", "FIN_EXPERT"},
        {Game::EGameMode::RELAX, 2, true, "FIN_RELAX|ALL_SECRETS", "FIN_RELAX"},
        {Game::EGameMode::RELAX, 3, false, "FIN_RELAX", "FIN_RELAX"},
        {Game::EGameMode::RELAX, 1, false, "AVAILABLE", "AVAILABLE"},
    };
    for (const Case& c : cases) {
        // The mode must be set after the restart and before the map opens, since the restart
        // brings back the start-up state and the points take their looks from the profile.
        Restart();
        GetCurrentProfile()->mode = c.mode;
        Open(1);
        Finish(0, c.compl_, c.allKeys);
        OpenMap();
        EXPECT_EQ(State("1_1"), c.point)
            << c.compl_ << " " << c.allKeys << " in mode " << static_cast<int>(c.mode);
        EXPECT_EQ(State("h_1_1"), c.companion) << c.compl_ << " " << c.allKeys;
        // Level 1 was never opened, so a finished level 0 does not unlock its neighbour's look by
        // itself.
        EXPECT_EQ(State("1_2"), "LOCKED");
    }
}

TEST_F(MapTest, AColumnShowsAllSecretsForTenSecretLevelsItsBaseFrameCountsExpertsAndTheTipsSumUp) {
    Open(20);
    // Levels 0 to 3 are expert finishes and 4 to 9 plain ones, all with their secrets: column_0
    // gets base frame 4 and the all-secrets state.
    for (int level = 0; level < 10; ++level) Finish(level, level < 4 ? 3 : 2, true);
    // All ten are expert finishes but level 15 lacks its secrets, so column_1 gets frame 10, yet 9
    // of 10 secrets leave its state empty.
    for (int level = 10; level < 20; ++level) Finish(level, 3, level != 15);
    OpenMap();
    EXPECT_EQ(State("column_0"), "ALL_SECRETS_FOUND");
    EXPECT_EQ(State("column_1"), "");
    const auto base = [&](const char* column) {
        return Engine::Utils::FindNamed<Engine::SpriteActor>(*Object(column), "Base")->GetSpriteFrame();
    };
    EXPECT_EQ(base("column_0"), 4);
    EXPECT_EQ(base("column_1"), 10);
    EXPECT_EQ(base("column_2"), 0);
    EXPECT_EQ(EpisodeStats[1].passed, 10);
    EXPECT_EQ(EpisodeStats[1].allSecrets, 9);
    Hover("column_1");
    EXPECT_EQ(map->GetMapTooltip()->GetTitle(), "The old forest");
    EXPECT_EQ(TooltipLines(),
              (std::vector<std::string>{"Finished: 10 of 10", "As an expert: 10", "All secrets found: 9"}));
}

TEST_F(MapTest, InRelaxTheBonusPointIsHiddenAndTheColumnTipsHaveNoExpertLine) {
    GetCurrentProfile()->mode = Game::EGameMode::RELAX;
    OpenMap();
    EXPECT_FALSE(Object("5_1")->IsVisible());
    // The tips are asked for directly, without a hover; with no record filled the counts are 0.
    map->ShowEpisodeTips(0, true);
    EXPECT_EQ(TooltipLines(), (std::vector<std::string>{"Finished: 0 of 10", "All secrets found: 0"}));

    Restart();
    OpenMap();
    EXPECT_TRUE(Object("5_1")->IsVisible());
}

TEST_F(MapTest, LevelTooltipsShowTheRecordsTimeScoreAndSecretsAndTheLockedBonusLevelIsForExperts) {
    Open(4);
    // 125 seconds are 2 * 60 + 5, shown as 02:05.
    Finish(0, 3, false, 125, 2100);
    Finish(1, 2, true, -1, 0);
    OpenMap();
    Hover("1_1");
    EXPECT_EQ(map->GetMapTooltip()->GetTitle(), "Level 1");
    EXPECT_EQ(TooltipLines(), (std::vector<std::string>{"Finished as an expert", "Time: 02:05", "Score: 2100",
                                                        "Secrets still hidden"}));
    // A time of -1 and a score of 0 give no lines, and a plain finish has none either, so only the
    // secrets remain.
    Hover("1_2");
    EXPECT_EQ(TooltipLines(), (std::vector<std::string>{"All secrets found"}));
    Hover("1_3");
    EXPECT_EQ(TooltipLines(), (std::vector<std::string>{"Not finished yet"}));
    Hover("5_1");
    EXPECT_EQ(map->GetMapTooltip()->GetTitle(), "TOOLTIP_MAP_BONUS_LEVEL");
    EXPECT_EQ(TooltipLines(), (std::vector<std::string>{"For experts only", "Locked"}));
    EXPECT_EQ(map->GetMapTooltip()->GetStyle(), 0);
    EXPECT_EQ(Object("5_1")->GetSelectionFrame(), 0);
}

TEST_F(MapTest, InRelaxAnExpertFinishShowsNoExpertLine) {
    GetCurrentProfile()->mode = Game::EGameMode::RELAX;
    Open(1);
    // 61 seconds read 01:01; the score of 0 again adds no line.
    Finish(0, 3, true, 61, 0);
    OpenMap();
    Hover("1_1");
    EXPECT_EQ(TooltipLines(), (std::vector<std::string>{"Time: 01:01", "All secrets found"}));
}

TEST_F(MapTest, WithEveryLevelOpenThePointsShowExpertSecretsAndTheMapOpensAtTheLastEpisode) {
    // 41 records are the four episodes of ten and the bonus level, index 40, which becomes the
    // selected one.
    Open(41);
    OpenMap();
    EXPECT_EQ(State("4_10"), "AVAILABLE");
    EXPECT_EQ(GetCurrentProfile()->level, 40);
    EXPECT_EQ(map->GetSelectedLevel(), 40);
    // The bonus level belongs to no episode of the offsets: the last episode's shows it.
    EXPECT_EQ(MapScreen::GetOffset(), 500.0f);
    EXPECT_TRUE(Object("5_1")->IsPulsing());

    CheatsEnabled = true;
    // Key 16 is pressed once for both presses of 65: the first turns the all-open view on, the
    // second off.
    harness->Press(16);
    harness->Press(65);
    EXPECT_TRUE(MapAllLevelsOpen);
    EXPECT_EQ(State("2_4"), "FIN_EXPERT|ALL_SECRETS");
    EXPECT_EQ(State("column_2"), "ALL_SECRETS_FOUND");
    harness->Press(65);
    EXPECT_FALSE(MapAllLevelsOpen);
    // The switch changes only what is shown: 2_4 goes back to its record's completion of 1.
    EXPECT_EQ(State("2_4"), "AVAILABLE");
}

}  // namespace
