/*
 * Checks the level records: their initial values, how a JSON document fills them, the done flags
 * of tasks, the default-value attributes, the numbering of the reflected types and the random
 * waiting time. A nested record of a level that is named in a document starts again from a fresh
 * record, so members it leaves out return to their initial values. This differs from GameSettings,
 * where the records are filled in place. Several tests set a value beforehand or compare with a
 * fresh object to show this.
 */
#include "src/data/level_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "mflect/property_info.h"
#include "src/grid/cell_tuple.h"
#include "tests/data/data_documents.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using test::IsDefault;
using test::Property;
using test::Read;
using test::Record;

TEST(LevelSettings, AnEmptyDocumentLeavesTheInitialValues) {
    Game::LevelSettings settings;
    Read(&settings, "LevelSettings", "{}");
    EXPECT_EQ(settings.BirdFirstAppearance, 10.0f);
    EXPECT_EQ(settings.BirdNextAppearance.x, 120.0f);
    EXPECT_EQ(settings.BirdNextAppearance.y, 240.0f);
    EXPECT_FALSE(settings.IsBirdAnEagle);
    EXPECT_EQ(settings.WeatherFirstAppearance, 0.0f);
    EXPECT_EQ(settings.WeatherType, "");
    EXPECT_EQ(settings.WeatherDuration, 5.0f);
    EXPECT_EQ(settings.WeatherNextAppearance.x, 10.0f);
    EXPECT_EQ(settings.WeatherNextAppearance.y, 20.0f);
    EXPECT_EQ(settings.AmbientSound, "");
    EXPECT_EQ(settings.Avatar, "LEVEL_START_AVATAR_SOLDIER_1");
    EXPECT_EQ(settings.RayPosition.x, 0.0f);
    EXPECT_EQ(settings.TimeGreenSec, 290.0f);
    EXPECT_EQ(settings.TimeRedSec, 62.0f);
    // A market's two sides start with one of each resource, while a plain GameResources, as in
    // Resources below, starts at zero.
    EXPECT_EQ(settings.MarketSettings.Requires, Game::GameResources(1, 1, 1, 1, 1));
    EXPECT_EQ(settings.MarketSettings.Produces, Game::GameResources(1, 1, 1, 1, 1));
    EXPECT_EQ(settings.BuildingLevelRestrictions, Game::BuildingLevelRestrictions());
    EXPECT_EQ(settings.BuildingLevelRestrictions.Sawmill, 1);
    EXPECT_EQ(settings.BuildingsAmountRestrictions.BagHouse, 1);
    EXPECT_EQ(settings.BonusLevelSettings.TotalManaFillTime, 0.0f);
    EXPECT_TRUE(settings.Tasks.empty());
    EXPECT_EQ(settings.Resources, Game::GameResources());
}

TEST(LevelSettings, AMarketGivenOnlyPartlyTakesTheFreshRecordsValues) {
    Game::LevelSettings settings;
    Read(&settings, "LevelSettings",
         R"({"MarketSettings": {"Requires": {"Wood": "3"}}, "TimeGreenSec": "200"})");
    // Requires is named, so it starts from a fresh GameResources with zeros and gets Wood = 3; the
    // ones it had before are gone. Produces is not named and keeps the ones of a fresh market.
    EXPECT_EQ(settings.MarketSettings.Requires, Game::GameResources(0, 3, 0, 0, 0));
    EXPECT_EQ(settings.MarketSettings.Produces, Game::GameResources(1, 1, 1, 1, 1));
    EXPECT_EQ(settings.TimeGreenSec, 200.0f);
    EXPECT_EQ(settings.TimeRedSec, 62.0f);
}

TEST(LevelSettings, PartialRestrictionsAndBonusesKeepTheFreshValues) {
    Game::LevelSettings settings;
    // Set before the read to show the replacement: the document names BonusLevelSettings without
    // this member, so 0.5 has to fall back to 0.
    settings.BonusLevelSettings.BagBonusTimeRequirement = 0.5f;
    Read(&settings, "LevelSettings",
         R"({"BuildingLevelRestrictions": {"Farm": "3"}, "BuildingsAmountRestrictions": {"Tavern": "0"},
             "BonusLevelSettings": {"TotalManaFillTime": "90"}, "Resources": {"Food": "40", "Money": "15"}})");
    EXPECT_EQ(settings.BuildingLevelRestrictions.Farm, 3);
    EXPECT_EQ(settings.BuildingLevelRestrictions.Camp, 1);
    EXPECT_EQ(settings.BuildingsAmountRestrictions.Tavern, 0);
    EXPECT_EQ(settings.BuildingsAmountRestrictions.Market, 1);
    EXPECT_EQ(settings.BonusLevelSettings.TotalManaFillTime, 90.0f);
    EXPECT_EQ(settings.BonusLevelSettings.BagBonusTimeRequirement, 0.0f);
    // The constructor takes Food first and Money fourth.
    EXPECT_EQ(settings.Resources, Game::GameResources(40, 0, 0, 15, 0));
}

TEST(LevelSettings, RestrictionsAreLookedUpByKindAndAnUnknownKindCountsAsOne) {
    Game::LevelSettings settings;
    Read(
        &settings, "LevelSettings",
        R"({"BuildingLevelRestrictions": {"Goldmine": "4"}, "BuildingsAmountRestrictions": {"Tavern": "0"}})");
    EXPECT_EQ(
        test::OwnIntProperty("BuildingLevelRestrictions", &settings.BuildingLevelRestrictions, "Goldmine"),
        4);
    // The document does not set Tavern in this record. A kind the record does not have is answered
    // with 1, the same number an untouched restriction such as Camp holds.
    EXPECT_EQ(
        test::OwnIntProperty("BuildingLevelRestrictions", &settings.BuildingLevelRestrictions, "Tavern"), 1);
    EXPECT_EQ(
        test::OwnIntProperty("BuildingsAmountRestrictions", &settings.BuildingsAmountRestrictions, "Tavern"),
        0);
    // The two records do not cover the same number of kinds, so a lookup by name can succeed in
    // one and fall back to 1 in the other.
    EXPECT_EQ(Record("BuildingLevelRestrictions").properties().size(), 10u);
    EXPECT_EQ(Record("BuildingsAmountRestrictions").properties().size(), 15u);
}

TEST(LevelSettings, TasksKeepOneFlagPerTargetAndCopiesAreIndependent) {
    Game::LevelSettings settings;
    Read(
        &settings, "LevelSettings",
        R"({"Tasks": [{"Text": "TASK_BUILD_CAMP", "Targets": ["Camp", "r1", "Bridge"]}, {"Text": "TASK_TWO"}]})");
    ASSERT_EQ(settings.Tasks.size(), 2u);
    // A reference into the Tasks vector. It stays valid because nothing below adds or removes
    // tasks; the later push and clear change the target list inside this task.
    Game::LevelTask& task = settings.Tasks[0];
    EXPECT_EQ(task.Text, "TASK_BUILD_CAMP");
    ASSERT_EQ(task.GetTargetCount(), 3);
    EXPECT_EQ(task.GetTarget(2), "Bridge");
    // The document holds no flags, so each target begins as not done.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(task.IsTargetDone(i));

    task.SetTargetDone(1, true);
    task.SetDone(true);
    Game::LevelTask readBack;
    void* out = &readBack;
    // Reads element 0 into readBack through the pointer. The copy has to carry the done flags
    // along with the texts, although the flags do not come from the document.
    Property("LevelSettings", "Tasks").get_value(&settings, &out, 0);
    EXPECT_TRUE(readBack.IsTargetDone(1));
    EXPECT_TRUE(readBack.IsDone());
    EXPECT_EQ(readBack.GetTarget(0), "Camp");

    // Copy construction and assignment are tried separately, since they are different operations.
    Game::LevelSettings copy(settings);
    Game::LevelSettings assigned;
    assigned = settings;
    // Clearing the flag in the original must not reach either copy, which would happen if they
    // shared the flag storage.
    settings.Tasks[0].SetTargetDone(1, false);
    EXPECT_TRUE(copy.Tasks[0].IsTargetDone(1));
    EXPECT_TRUE(assigned.Tasks[0].IsTargetDone(1));

    const mflect::property_info& targets = Property("LevelTask", "Targets");
    std::string target = "Well";
    // Adding a target through reflection must add its flag too: the size goes from 3 to 4 and
    // index 3 reads as not done.
    targets.push_value(&task, &target);
    ASSERT_EQ(targets.array_size(&task), 4);
    EXPECT_FALSE(task.IsTargetDone(3));
    targets.clear(&task);
    EXPECT_EQ(task.GetTargetCount(), 0);
}

TEST(LevelSettings, DefaultAttributesCompareWithTheirTolerance) {
    Game::LevelSettings settings;
    for (const char* name :
         {"RayPosition", "Avatar", "TimeGreenSec", "TimeRedSec", "MarketSettings",
          "BuildingLevelRestrictions", "BuildingsAmountRestrictions", "BonusLevelSettings"})
        EXPECT_TRUE(IsDefault("LevelSettings", name, &settings)) << name;
    // Small differences still count as default. For the ray position 0.000009 passes and 0.00002
    // below does not, so its tolerance lies between the two; for the bonus times it lies between
    // 0.000001 and 0.0001.
    settings.BonusLevelSettings.AxeBonusTimeRequirement = 0.000001f;
    settings.RayPosition.y = 0.000009f;
    EXPECT_TRUE(IsDefault("LevelSettings", "BonusLevelSettings", &settings));
    EXPECT_TRUE(IsDefault("LevelSettings", "RayPosition", &settings));
    settings.BonusLevelSettings.AxeBonusTimeRequirement = 0.0001f;
    settings.RayPosition.y = 0.00002f;
    settings.TimeRedSec = 62.001f;
    // One changed resource deep inside the market is enough to make the whole property differ from
    // its default.
    settings.MarketSettings.Produces.Bombs = 0;
    settings.Avatar = "LEVEL_START_AVATAR_SOLDIER_2";
    for (const char* name : {"BonusLevelSettings", "RayPosition", "TimeRedSec", "MarketSettings", "Avatar"})
        EXPECT_FALSE(IsDefault("LevelSettings", name, &settings)) << name;
    // A property may have no default attribute, and the search then gives null, so callers have to
    // check for it.
    EXPECT_EQ(mflect::find_default_attribute(&Property("LevelSettings", "IsBirdAnEagle")), nullptr);

    Game::GameResources resources;
    EXPECT_TRUE(IsDefault("GameResources", "Money", &resources));
    resources.Money = 1;
    EXPECT_FALSE(IsDefault("GameResources", "Money", &resources));
    Game::MarketSettings market;
    // The default of Requires is the market's own starting value of ones, not the zeros of a plain
    // GameResources.
    EXPECT_TRUE(IsDefault("MarketSettings", "Requires", &market));
}

TEST(LevelRecords, ACellTupleIsCreatedAndFilledByName) {
    const mflect::type_info& record = Record("CellTuple");
    // The instance is cast to the type the record describes, and it has to go back to the same
    // record's destroy_instance at the end.
    auto* cell = static_cast<Game::CellTuple*>(record.create_instance());
    EXPECT_EQ(cell->Value, 0);
    Read(cell, "CellTuple", R"({"Column": "3", "Row": "-2", "Value": "5"})");
    EXPECT_EQ(cell->Column, 3);
    EXPECT_EQ(cell->Row, -2);
    EXPECT_EQ(cell->Value, 5);
    record.destroy_instance(cell);
}

TEST(LevelRecords, TypesAreNumberedInTheirFixedOrder) {
    // The order is part of the expectation: a type registered in between, or two that swap places,
    // shifts the numbers that follow.
    const char* order[] = {"BonusLevelSettings",
                           "BuildingLevelRestrictions",
                           "BuildingsAmountRestrictions",
                           "BirdSettings",
                           "StatScreenSettings",
                           "ScoreRulesSettings",
                           "WaterSettings",
                           "ParticleSettings",
                           "WeatherSettings",
                           "RecordsSettings",
                           "TextSettings",
                           "BuildingMenuSettings",
                           "BagBonusSettings",
                           "BootsBonusSettings",
                           "AxeBonusSettings",
                           "HammerBonusSettings",
                           "ClockBonusSettings",
                           "BonusSettings",
                           "StorehouseRatios",
                           "GameSettings",
                           "ProgressBar",
                           "CellTuple",
                           "GameResources",
                           "MarketSettings",
                           "LevelTask",
                           "LevelSettings",
                           "ResourcesActor",
                           "GridObjectHolder",
                           "Grid",
                           "GridObject"};
    // Numbers are compared relative to the first type, so further types registered ahead of this
    // group do not break the test.
    const int first = Record(order[0]).type_number();
    EXPECT_GT(first, Record("Actor").type_number());
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        EXPECT_EQ(Record(order[i]).type_number(), first + i) << order[i];
}

TEST(RandomWait, DrawsInHundredthsFromTheRange) {
    // The range is divided into hundredths and the drawn number is taken modulo their count. From
    // 30 to 31 there are 100 steps: 0 gives 30.00, 99 gives 30.99 and 150 leaves 50, so 30.50.
    // From 120 to 240 there are 12000 steps: 32767 leaves 8767, so 207.67.
    std::vector<int> numbers = {0, 99, 150, 32767};
    size_t next = 0;
    const auto generator = [&] { return numbers[next++ % numbers.size()]; };
    EXPECT_FLOAT_EQ(Game::DrawRandomWait({30.0f, 31.0f}, generator), 30.0f);
    EXPECT_FLOAT_EQ(Game::DrawRandomWait({30.0f, 31.0f}, generator), 30.99f);
    EXPECT_FLOAT_EQ(Game::DrawRandomWait({30.0f, 31.0f}, generator), 30.5f);
    EXPECT_FLOAT_EQ(Game::DrawRandomWait({120.0f, 240.0f}, generator), 120.0f + 32767 % 12000 / 100.0f);
}

TEST(RandomWait, EqualTooCloseOrReversedEndsGiveTheFirstWithoutADraw) {
    int draws = 0;
    // Counts its calls, so the test can tell whether a number was drawn at all.
    const auto generator = [&] { return ++draws; };
    EXPECT_EQ(Game::DrawRandomWait({30.0f, 30.0f}, generator), 30.0f);
    // The ends are 0.005 apart, which is half a hundredth: no whole step remains to take a
    // remainder by.
    EXPECT_EQ(Game::DrawRandomWait({30.0f, 30.005f}, generator), 30.0f);
    // Comparisons with NaN are false, so a check that only asks whether the second end is smaller
    // would let it through.
    EXPECT_EQ(Game::DrawRandomWait({2.0f, std::numeric_limits<float>::quiet_NaN()}, generator), 2.0f);
    EXPECT_EQ(Game::DrawRandomWait({2.0f, 1.0f}, generator), 2.0f);  // reversed
    EXPECT_EQ(draws, 0);
    // 3.0e38 times 100 is beyond the range of a float, and no integer type could hold the number
    // of steps. Only a non-negative result and a single draw are expected, not an exact value.
    const float huge = Game::DrawRandomWait({0.0f, 3.0e38f}, generator);
    EXPECT_GE(huge, 0.0f);
    EXPECT_EQ(draws, 1);
}

using LevelSettingsDeathTest = test::ReflectionCrashReportTest<>;

TEST_F(LevelSettingsDeathTest, ARecordWrittenAsTextIsFatal) {
    Game::LevelSettings settings;
    // The text stands where the nested Requires record belongs, so the failure has to come through
    // from inside MarketSettings.
    EXPECT_EXIT(Read(&settings, "LevelSettings", R"({"MarketSettings": {"Requires": "1"}})"),
                testing::ExitedWithCode(1), "StringToType conversion not implemented\\.");
}

}  // namespace
