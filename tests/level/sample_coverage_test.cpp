// The sample levels together use every map-object kind the registry knows and every object
// template of the sample data, so the levels show every rule that reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "src/grid/grid_object.h"
#include "src/level/check/level_check.h"
#include "src/level/game_screen.h"

namespace {

// What every level screen makes or loads itself, whatever its file holds: the event object,
// the workers, the hint bird, the firework points and the comets of the tasks.
const std::set<std::string> kScreenKinds = {"EventObject", "Workman"};
const std::set<std::string> kScreenTemplates = {"workman.json", "bird.json", "salutspawnpoint.json",
                                                "comet.json"};
// What the rules load as they run, for the template whose objects bring the rule in, from the
// level index on where the rule first applies: a bomb planted on an object that needs bombs and
// the blast's crater; a demolition (the "Destroy" button comes with the fourth level) leaves a
// crater by the building's side and a kit bag; a secret found gives a reward to pick up.
struct RuleTemplates {
    std::string trigger;
    int firstLevel;
    std::vector<std::string> loaded;
};
const RuleTemplates kRuleTemplates[] = {
    {"rock.json", 0, {"bomb.json", "crater_big.json"}},
    {"farm.json", 3, {"crater_big_building.json", "resource.json"}},
    {"fisher.json", 3, {"crater_big_building_left.json", "crater_big_building_right.json"}},
    {"secret1.json", 0, {"resource.json"}},
};
// The kinds of src/data/data_types.cpp by name, for the message that names a missing one.
const char* const kKindNames[] = {
    "GridObject", "Workman", "Building",    "BuildingSlot", "BoatStationBaloon", "Camp",      "Storehouse",
    "Tree",       "Bush",    "EventObject", "Rope",         "Obstacle",          "BypassRoad"};

std::string KindName(int32_t number) {
    for (const char* name : kKindNames) {
        if (mflect::type_info::find_type_info(name)->type_number() == number) return name;
    }
    return "number " + std::to_string(number);
}

std::string LowerFileName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

struct Usage {
    std::set<std::string> kinds = kScreenKinds;
    std::set<std::string> templates = kScreenTemplates;
    int levels = 0;
};

Usage SampleLevelUsage() {
    Usage usage;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/json")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level", 0) != 0 || entry.path().extension() != ".json") continue;
        const Game::LevelCheckReport report = Game::CheckLevelFile(entry.path().string());
        usage.kinds.insert(report.kinds.begin(), report.kinds.end());
        for (const std::string& file : report.templateFiles) usage.templates.insert(LowerFileName(file));
        for (const RuleTemplates& rule : kRuleTemplates) {
            if (GameScreen::LevelNumberOf(entry.path().string()) < rule.firstLevel) continue;
            const bool used =
                std::any_of(report.templateFiles.begin(), report.templateFiles.end(),
                            [&](const std::string& file) { return LowerFileName(file) == rule.trigger; });
            if (used) usage.templates.insert(rule.loaded.begin(), rule.loaded.end());
        }
        ++usage.levels;
    }
    return usage;
}

TEST(SampleCoverage, EveryMapObjectKindIsUsedBySomeSampleLevel) {
    const Usage usage = SampleLevelUsage();
    ASSERT_GT(usage.levels, 0);
    // The map-object kinds are registered last, from GridObject on; the kind-of table tells the
    // grid objects among them by number.
    const int32_t first = Game::GridObject::StaticTypeInfo()->type_number();
    std::set<int32_t> used;
    for (const std::string& kind : usage.kinds)
        used.insert(mflect::type_info::find_type_info(kind)->type_number());
    for (int32_t number = first; number < mflect::type_count; ++number) {
        if (mflect::kind_of_table[number * mflect::type_count + first] == 0) continue;
        EXPECT_EQ(used.count(number), 1u) << "the kind " << KindName(number) << " is in no sample level";
    }
}

TEST(SampleCoverage, EveryObjectTemplateIsUsedBySomeSampleLevel) {
    const Usage usage = SampleLevelUsage();
    int templates = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(WAYFORGE_SOURCE_DIR "/assets/res/json/levels/templates")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_EQ(usage.templates.count(LowerFileName(entry.path().string())), 1u)
            << entry.path() << " is used by no sample level";
        ++templates;
    }
    EXPECT_GT(templates, 0);
}

}  // namespace
