// The map's data at start-up: the level-restrictions cache keeps one entry per level whatever
// the level files are, and a map layout with gaps keeps its points in their levels' places,
// ignores columns it has no place for and cannot lack its bonus point or a column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "src/shell/level_files.h"
#include "tests/screens/map_fixture.h"

namespace {

using test::MapTest;

// Replaces a data file of the working folder for one test (or removes it, for empty text).
class ReplacedFile {
public:
    ReplacedFile(std::string path, const std::string& text) : path_(std::move(path)) {
        if (std::filesystem::exists(path_)) std::filesystem::copy_file(path_, Saved());
        if (!text.empty()) std::ofstream(path_) << text;
    }
    ~ReplacedFile() {
        std::filesystem::remove(path_);
        if (std::filesystem::exists(Saved())) std::filesystem::rename(Saved(), path_);
    }

private:
    std::string Saved() const { return path_ + ".saved"; }
    std::string path_;
};

TEST(LevelFiles, ALevelsFileIsNamedByEpisodeAndTwoDigitNumberInItsModesFolder) {
    EXPECT_EQ(LevelFilePath(Game::EGameMode::NORMAL, 0), "res/json/Levels/level1_01.json");
    EXPECT_EQ(LevelFilePath(Game::EGameMode::HARD, 39), "res/json/Levels_hard/level4_10.json");
    EXPECT_EQ(LevelFilePath(Game::EGameMode::EASY, 12), "res/json/Levels_easy/level2_03.json");
    EXPECT_EQ(LevelFilePath(Game::EGameMode::RELAX, 40), "res/json/Levels_relax/level5_01.json");
    EXPECT_EQ(LevelFolder(static_cast<Game::EGameMode>(4)), "");
}

TEST(RestrictionsCache, EveryLevelOfAModeGetsItsEntryAMissingBrokenOrForeignFileADefaultOne) {
    test::ScreenHarness harness;
    ReplacedFile broken("res/json/levels/level1_02.json", "{\"@type\": \"Grid\", \"LevelSettings\": [");
    ReplacedFile foreign("res/json/levels/level1_03.json",
                         "{\"@type\": \"TransformActor\", \"Name\": \"x\"}");
    ReplacedFile raised("res/json/levels/level1_05.json",
                        "{\"@type\": \"Grid\", \"Name\": \"x\", \"LevelSettings\": "
                        "{\"BuildingLevelRestrictions\": {\"Farm\": \"3\"}}}");
    int calls = 1;
    testing::internal::CaptureStderr();
    while (!LoadNextLevelRestrictions(Game::EGameMode::NORMAL)) ++calls;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(LoadingProgressCount, 39);
    const auto& table = LevelRestrictionsCache[static_cast<int>(Game::EGameMode::NORMAL)];
    ASSERT_EQ(table.size(), 40u);
    // Broken, foreign and missing files (level1_06 and level4_10 are not in the sample data).
    for (int level : {1, 2, 5, 39}) EXPECT_EQ(table[level], Game::BuildingLevelRestrictions{}) << level;
    EXPECT_EQ(table[4].Farm, 3);
    EXPECT_EQ(LevelRestrictionsCursor, 0);
    EXPECT_NE(log.find("Level restrictions of res/json/Levels/level1_02.json"), std::string::npos) << log;
    EXPECT_NE(log.find("Level restrictions of res/json/Levels/level1_03.json: its root is no Grid"),
              std::string::npos);
}

class MapLayoutTest : public MapTest {
protected:
    // The sample map with its object of that name taken out, or renamed.
    static std::string SampleMapWith(const std::string& name, const std::string& replacement) {
        std::ifstream file("res/json/interface/map.json");
        std::stringstream text;
        text << file.rdbuf();
        return std::regex_replace(text.str(), std::regex("\"Name\": \"" + name + "\""),
                                  "\"Name\": \"" + replacement + "\"");
    }
};

TEST_F(MapLayoutTest, MissingPointsKeepTheOtherLevelsInTheirPlacesAndForeignColumnsAreIgnored) {
    ReplacedFile layout("res/json/interface/map.json",
                        std::regex_replace(SampleMapWith("1_5", "picture"), std::regex("\"Name\": \"h_1_1\""),
                                           "\"Name\": \"column_7\""));
    Open(10);
    Finish(5, 2, true);
    OpenMap();
    const auto& points = map->GetLevelPoints();
    ASSERT_EQ(points.size(), 41u);
    EXPECT_EQ(points[4], nullptr);
    EXPECT_EQ(points[5]->GetUniqueName(), "1_6");
    EXPECT_EQ(points[40]->GetUniqueName(), "5_1");
    EXPECT_EQ(State("1_6"), "FIN_NORMAL|ALL_SECRETS");
    EXPECT_EQ(EpisodeStats[0].allSecrets, 2);
    for (Game::GridObject* column : MapColumns) EXPECT_NE(column->GetUniqueName(), "column_7");
}

TEST_F(MapLayoutTest, AMapWithoutItsBonusPointOrAColumnEndsTheProgramNamingTheFile) {
    for (const char* name : {"5_1", "column_2"}) {
        ReplacedFile layout("res/json/interface/map.json", SampleMapWith(name, "picture"));
        EXPECT_DEATH(OpenMap(), std::string("res/json/interface/map.json: no object ") + name);
    }
}

}  // namespace
