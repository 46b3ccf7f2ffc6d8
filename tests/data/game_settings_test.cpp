/*
 * Checks how JSON documents fill Game::GameSettings through reflection: the initial values, the
 * shipped sample file, partial records and the errors for wrong input. Leaves flattens a settings
 * object into a map from dotted path to text, which lets a test compare whole objects or go over
 * the fields without listing them. That works because the properties are filled in place, a
 * condition one of the tests checks. The counts of leaves and properties are fixed numbers and
 * have to follow a change to the records.
 */
#include "src/data/game_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "mflect/property_info.h"
#include "tests/data/data_documents.h"
#include "tests/support/headless.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using test::Read;
using test::ReadError;

// Two objects can be compared by their maps, and a failure can name the path of the field.
std::map<std::string, std::string> Leaves(Game::GameSettings& settings) {
    std::map<std::string, std::string> leaves;
    test::ForEachInPlaceLeaf(
        test::Record("GameSettings"), &settings,
        [&](const std::string& path, const std::string& value) { leaves[path] = value; });
    return leaves;
}

std::string SampleSettings() {
    // The macro and the literal are joined at compile time, so the sample comes from the source
    // tree and not from a copy beside the test program.
    return test::ReadFile(WAYFORGE_SOURCE_DIR "/assets/res/json/settings.json");
}

TEST(GameSettings, AnEmptyDocumentLeavesEveryInitialValue) {
    Game::GameSettings settings;
    Read(&settings, "GameSettings", "{}");
    const auto leaves = Leaves(settings);
    // The count catches a property that was added or lost; the loop alone would pass on an empty
    // map.
    EXPECT_EQ(leaves.size(), 108u);
    for (const auto& [path, value] : leaves) {
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix. The colour channels begin at 255, other values at 0 or empty.
        if (path.rfind("ShadowColor.", 0) == 0)
            EXPECT_EQ(value, "255") << path;
        else
            EXPECT_TRUE(value == "0" || value.empty()) << path << " = " << value;
    }
}

TEST(GameSettings, TheSampleDocumentSetsEveryField) {
    // Stops at once when the sample cannot be read, instead of reporting each field as unset.
    ASSERT_FALSE(SampleSettings().empty());
    Game::GameSettings initial, sample;
    Read(&sample, "GameSettings", SampleSettings());
    const auto before = Leaves(initial), after = Leaves(sample);
    // A field missing from the sample keeps its initial value and fails here. So does a field the
    // sample sets to exactly its initial value.
    for (const auto& [path, value] : after) EXPECT_NE(value, before.at(path)) << path;
    EXPECT_EQ(sample.WeatherSettings.Rain.SpeedRange, "420:560");
    EXPECT_FLOAT_EQ(sample.StorehouseRatios.Lvl2, 2.0f);
    EXPECT_FLOAT_EQ(sample.DoubleClickTime, 0.35f);
    EXPECT_EQ(sample.ShadowColor.a, 235);
}

// The score table shows the reference scores as written, so the sample writes them as a
// player expects to read them: six plain decimal numbers per mode.
TEST(GameSettings, TheSampleReferenceScoresArePlainNumbers) {
    Game::GameSettings sample;
    Read(&sample, "GameSettings", SampleSettings());
    const Game::RecordsSettings& records = sample.RecordsSettings;
    for (const std::string& list : {records.Relax, records.Easy, records.Normal, records.Hard}) {
        int count = 0;
        // The bound includes list.size(), so a comma at the end yields one more, empty entry and
        // fails. For "10,20" the commas are taken at 2 and, with none left, at the length 5; start
        // then becomes 6 and the loop ends with a count of 2.
        for (size_t start = 0; start <= list.size(); ++count) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string entry = list.substr(start, comma - start);
            // A first digit of 0 is refused, which rules out both "0" and padded numbers such as
            // "007".
            EXPECT_TRUE(!entry.empty() && entry[0] != '0' &&
                        entry.find_first_not_of("0123456789") == std::string::npos)
                << list << ": \"" << entry << "\"";
            start = comma + 1;
        }
        EXPECT_EQ(count, 6) << list;
    }
}

TEST(GameSettings, TwoReadsOfTheSampleGiveEqualObjects) {
    Game::GameSettings first, second;
    Read(&first, "GameSettings", SampleSettings());
    Read(&second, "GameSettings", SampleSettings());
    // Two separate objects are read, so a field left uninitialised can show up as a difference.
    EXPECT_EQ(Leaves(first), Leaves(second));
}

TEST(GameSettings, APartialRecordChangesOnlyWhatItNames) {
    Game::GameSettings settings;
    Read(&settings, "GameSettings",
         R"({"BonusSettings": {"Bag": {"Ratio": "1.5"}}, "ShadowColor": {"A": "128"}})");
    EXPECT_FLOAT_EQ(settings.BonusSettings.Bag.Ratio, 1.5f);
    EXPECT_EQ(settings.BonusSettings.Bag.Duration, 0.0f);
    EXPECT_EQ(settings.BonusSettings.FlyTime, 0.0f);
    // Only the alpha channel was named; the other three keep their initial 255.
    EXPECT_EQ(settings.ShadowColor, Engine::Color(255, 255, 255, 128));
}

TEST(GameSettings, StorehouseRatiosAreFoundByNameWhateverTheirDeclaredOrder) {
    Game::GameSettings settings;
    // Lvl1 is left out on purpose: values assigned by position would land one field off.
    Read(&settings, "GameSettings", R"({"StorehouseRatios": {"Lvl2": "5", "Lvl3": "7"}})");
    EXPECT_FLOAT_EQ(settings.StorehouseRatios.Lvl2, 5.0f);
    EXPECT_FLOAT_EQ(settings.StorehouseRatios.Lvl3, 7.0f);
    EXPECT_EQ(settings.StorehouseRatios.Lvl1, 0.0f);
}

TEST(GameSettings, ChecksTypeMembersAndIgnoresOtherAtMembers) {
    Game::GameSettings settings;
    // An empty result means the read succeeded. A member starting with "@" other than "@type" is
    // skipped whatever its value is, even an array.
    EXPECT_EQ(
        ReadError(&settings, "GameSettings",
                  R"({"@type": "GameSettings", "@comment": "tuning", "BirdSettings": {"@type": "BirdSettings",
                            "@note": ["x"], "BirdSpeed": "150"}})"),
        "");
    EXPECT_FLOAT_EQ(settings.BirdSettings.BirdSpeed, 150.0f);
    // The error is the text of the failed condition. A wrong "@type" is refused at the top level
    // and, below, inside a nested record.
    EXPECT_EQ(ReadError(&settings, "GameSettings", R"({"@type": "LevelSettings"})"),
              "nextName == i->value.GetString()");
    EXPECT_EQ(ReadError(&settings, "GameSettings",
                        R"({"BonusSettings": {"Bag": {"@type": "BootsBonusSettings"}}})"),
              "nextName == i->value.GetString()");
    // An unknown member without the "@" is an error and is not skipped.
    EXPECT_EQ(ReadError(&settings, "GameSettings", R"({"StorehouseRatios": {"Lvl4": "1"}})"),
              "property: Lvl4 not found for type: StorehouseRatios");
}

TEST(GameSettings, EveryPropertyIsFilledInPlace) {
    int properties = 0;
    for (const char* type :
         {"GameSettings", "RecordsSettings", "StatScreenSettings", "ScoreRulesSettings", "WaterSettings",
          "WeatherSettings", "ParticleSettings", "BirdSettings", "BuildingMenuSettings", "TextSettings",
          "StorehouseRatios", "BonusSettings", "BagBonusSettings", "BootsBonusSettings", "AxeBonusSettings",
          "HammerBonusSettings", "ClockBonusSettings"}) {
        for (const auto& [name, property] : test::Record(type).properties()) {
            // Compared for equality, so a property with a further flag set fails too. Leaves
            // depends on this, because it fetches members by get_value_inplace.
            EXPECT_EQ(property->flags(), mflect::property_info::flag_in_place) << type << "." << name;
            ++properties;
        }
    }
    // The total guards against a type whose property table is empty, which the loop would pass
    // over silently.
    EXPECT_EQ(properties, 87);
}

using GameSettingsDeathTest = test::ReflectionCrashReportTest<>;

TEST_F(GameSettingsDeathTest, ARecordWrittenAsTextIsFatal) {
    Game::GameSettings settings;
    // The read runs in a child process, which must exit with code 1 and print the message. The
    // pattern is a regular expression, hence the escaped dot.
    EXPECT_EXIT(Read(&settings, "GameSettings", R"({"ShadowColor": "white"})"), testing::ExitedWithCode(1),
                "StringToType conversion not implemented\\.");
}

}  // namespace
