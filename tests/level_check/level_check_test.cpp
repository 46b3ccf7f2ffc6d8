// The level check over the bad-level fixtures (tests/fixtures/levels/bad, written by
// tools/levels/make_bad_levels.py) and the sample levels.
#include "src/level/check/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid.h"
#include "src/level/check/level_refusal.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "tests/log/log_support.h"
#include "tests/support/headless.h"

namespace {

// The name goes in without folder or extension: "no_camp" gives ".../levels/bad/no_camp.json".
// Nothing here looks at the disk, so a row can name a file that isn't there, as "missing" does to
// get its "File doesn't exist" finding.
std::string Fixture(const std::string& name) {
    return WAYFORGE_FIXTURES_DIR "/levels/bad/" + name + ".json";
}

// Looks for a part of a text, not a whole text, so a row can quote just the telling piece of a
// long finding. An empty list gives false. An empty part is found in the first text there is, so a
// row with an empty finding would pass on a report with any text at all.
bool AnyHolds(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// Puts each text on an indented line of its own for a failure message. The line break comes first,
// so the list starts below the words it is appended to; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += "\n  " + text;
    return joined;
}

// The tests work on state that belongs to the whole process: the current profile, AppActive, the
// command line's level path and the actor cache. Setting the first two before and clearing the
// last two after each test keeps a test's result independent of which tests ran before it.
class LevelCheck : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        AppActive = true;
    }
    // Load leaves its path in CommandLineLevelPath, so it is cleared here, once the test is done
    // with its screens. The cache goes too, so that the next test reads its templates from disk
    // again.
    void TearDown() override {
        CommandLineLevelPath.clear();
        Engine::Utils::ClearActorCache();
    }
    // The level screen loads the file in one call; answers whether it loaded, and the screen.
    std::unique_ptr<GameScreen> Load(const std::string& path, bool& loaded) {
        // LoadLevel takes no path, so the file is handed over through this global. It must be set
        // before the call and keeps its value until the next Load or TearDown.
        CommandLineLevelPath = path;
        auto screen = std::make_unique<GameScreen>(1);
        // The result goes out through the reference because callers often use the returned screen
        // as a temporary, as in Load(...)->grid_. That screen is gone at the end of the statement,
        // while the caller's flag can still be tested on the next line.
        loaded = screen->LoadLevel();
        return screen;
    }
};

// A sample template of the level screen cut short (bad/cut_templates).
std::string CutTemplate(const std::string& name) {
    // Returns the file's content, not its path, because the table of broken templates holds the
    // text to write over the real template.
    return test::ReadFile(WAYFORGE_FIXTURES_DIR "/levels/bad/cut_templates/" + name + ".json");
}

// One row of a table: a fixture's name for Fixture() and a part of the text the check must report
// for it. The name also becomes part of the test's name, so it may hold only letters, digits and
// underscores, and both pointers must outlive the table, as string literals do.
struct Case {
    const char* fixture;
    const char* finding;
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of Case. Without it a failing test would show its parameter as raw bytes instead of the
// fixture's name.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.fixture;
}

// A test of each row: its fixture's name, with the row's number among that fixture's rows
// after the first.
template <std::vector<Case> (*Table)()>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest passes a name generator just the row and its index, so the table comes in as a
    // template argument and is built again here. It must be the same table that fed ValuesIn, in
    // the same order, or the index would point at another row.
    const std::vector<Case> cases = Table();
    // Counts the rows before this one that use the same fixture. The four "number_words" rows find
    // 0, 1, 2 and 3 earlier ones and are named number_words, number_words_2, number_words_3 and
    // number_words_4. Test names within a suite must differ, so a fixture must not itself be
    // called by a name such as "number_words_2".
    const auto earlier =
        std::count_if(cases.begin(), cases.begin() + static_cast<std::ptrdiff_t>(info.index),
                      [&](const Case& c) { return std::string(c.fixture) == info.param.fixture; });
    return info.param.fixture + (earlier > 0 ? "_" + std::to_string(earlier + 1) : "");
}

// A function and not a constant, so that it can be both called for the parameters and passed to
// CaseName as a template argument. A new row needs a fixture that the check refuses and that
// neither way of loading opens, since the test tries all three.
std::vector<Case> Refusals() {
    const Case cases[] = {
        {"missing", "File doesn't exist: "},
        {"empty", "File is empty: "},
        {"not_json", "not_json.json: document.IsObject()"},
        {"root_not_grid", "root_not_grid.json: the root is no \"Grid\""},
        {"reader_error", "reader_error.json: property: Weather not found for type: Grid"},
        {"wrong_shape", "property: LevelSettings of type: Grid has no text form"},
        {"reference_two_parts",
         "Tree_1: ExternalReference \"res/json/Levels/templates/Tree.json>0>1\" is not"},
        {"reference_not_json", "Tree_1: \"res/json/Levels/templates/Tree>0\" names no \".json\" template"},
        {"reference_outside",
         "Tree_1: ExternalReference \"../templates/Tree.json>0\" leads outside the game's folder"},
        {"reference_missing_file",
         "Tree_1: ExternalReference \"res/json/Levels/templates/Palm.json>0\": File doesn't exist"},
        {"reference_not_actor",
         "res/json/settings.json: the root type \"GameSettings\" is not an actor type"},
        {"reference_cycle",
         "Loop_1: ExternalReference \"res/json/Levels/templates/Loop.json>Loop\": Actor reference cycle"},
        {"placeholder_not_transform", "Tree_9: the placeholder is no transform actor"},
        {"no_camp", "the level has no camp"},
        {"two_taverns", "Tavern_2: a second Tavern"},
        {"two_mails", "Mail_2: a second Mail"},
        {"unit_action", "Tree_1: UnitAction \"Dance\" is no unit action"},
        {"transform_to_nothing",
         "Tree_1: TransformTo \"res/json/Levels/templates/Tree.json>Palm\" names nothing"},
        {"production_parts", "Mill_1: ProductionTemplateVariant \"Tree/0/1\" has more than two parts"},
        {"production_missing",
         "Mill_2: ProductionTemplateVariant \"res/json/Levels/templates/Tree.json>Nothing\" names nothing"},
        {"kind_not_kept", "Tavern_1: TransformTo \"Ruin\" is no Building"},
        {"plot_not_obstacle",
         "Plot_1: the plot obstacle \"NotBuilt_1\" turns into \"Built_1\", which is no obstacle"},
        {"slot_param", "the slot \"Slot_1\" offers \"Sawmill:1\", whose child is no number of 2 or more"},
        {"slot_child_missing",
         "the slot \"Slot_1\" offers \"Sawmill:9\", whose building or price is no child"},
        {"slot_kind_without_icon", "Slot_1: slot variant \"Mill\" names a kind without an icon"},
        {"bypass_next_missing", "Road_1: NextBypassName \"Nowhere\" names no bypass road of the level"},
        {"boat_station_name", "dock: a boat station's UniqueName \"dock\" is not five characters"},
        {"boat_missing", "dockA: the boat station has no Boat_flag \"flag_0A\""},
        {"balloon_end_missing", "north: the balloon route has no \"endPoint\" balloon"},
        {"balloon_end_without_cells", "north_endPoint: a balloon end needs a footprint cell"},
        {"balloon_end_off_grid", "north_endPoint: a balloon end off the grid"},
        {"market_makes_nothing", "Slot_1: a market needs MarketSettings whose Produces makes something"},
        {"camp_off_grid", "Camp_1: the camp stands off the grid: "},
        {"ambient_outside", "its ambient sound \"../x\" lies outside the sound folder"},
        {"ambient_absolute", "its ambient sound \"/etc/passwd\" lies outside the sound folder"},
        {"stock_beyond",
         "the starting Resources (-2147483648/10/10/0/0): a count beyond 1000000000 either way is more than "
         "the economy counts"},
        // A task's text shows its pictures as the rich text reads them.
        {"task_picture_text_actor",
         "task 1: the inline picture {\"@type\": \"TextActor\", \"Text\": \"x\"}: an inline picture must "
         "be a \"SpriteActor\": it cannot be drawn"},
        {"task_picture_nested", "task 1: the inline picture {\"@type\": \"SpriteActor\", \"Position\": }: "},
        {"task_picture_unclosed",
         "task 1: the inline picture {\"@type\": \"SpriteActor\", \"SpriteId\": \"IMG_II_TASK_I\" trees}: "},
        {"task_picture_bare_key", "Missing a name for object member. (at byte 25): it cannot be drawn"},
        {"task_picture_unknown_sprite",
         "task 1: the inline picture's sprite id \"NO_SUCH_SPRITE\" is not in res/json/resources.json: it "
         "cannot be drawn"},
        {"task_picture_empty_sprite", "task 1: an inline picture has no sprite id: it cannot be drawn"},
        {"task_picture_no_sprite", "task 1: an inline picture has no sprite id: it cannot be drawn"},
        {"objects_beyond_cells", "the level holds 3327 objects, more than the 3300 cells of its grid"},
    };
    // Copies the rows out of the local array, which ends with the function. The copied pointers
    // stay valid because they point to string literals.
    return {std::begin(cases), std::end(cases)};
}

// The first base brings the shared set-up, clean-up and Load, the second gives the test its row
// through GetParam.
class LevelCheckRefusal : public LevelCheck, public testing::WithParamInterface<Case> {};

// Takes one bad file through the check alone, the load in one call and the load in steps. All must
// turn it down and leave the screen without a grid, so that no way in skips the check's verdict.
TEST_P(LevelCheckRefusal, IsRefusedWithItsText) {
    const Case& c = GetParam();
    const Game::LevelCheckReport report = Game::CheckLevelFile(Fixture(c.fixture));
    EXPECT_TRUE(AnyHolds(report.refusals, c.finding)) << Joined(report.refusals);
    // Starts as the wrong answer, so the test fails if Load doesn't set it.
    bool loaded = true;
    EXPECT_EQ(Load(Fixture(c.fixture), loaded)->grid_, nullptr);
    EXPECT_FALSE(loaded);
    // A fresh screen for the stepwise load, which takes the path as an argument and not from the
    // global that Load sets. A refusal shows at once as -1 from the first call, so no further step
    // is made.
    GameScreen stepwise(1);
    EXPECT_EQ(stepwise.BeginLoadLevel(Fixture(c.fixture)), -1);
    EXPECT_EQ(stepwise.grid_, nullptr);
}

// Refusals appears twice on purpose: once as the source of the rows and once for their names.
// Change both together.
INSTANTIATE_TEST_SUITE_P(EachRefusalFixture, LevelCheckRefusal, testing::ValuesIn(Refusals()),
                         CaseName<Refusals>);

// A fixture with several faults gets a row for each, as "number_words" does. The text limits are
// derived: the 53 characters of the picture and the 4043 allowed for the text make 4096, and the 9
// characters of " (1 left)" bring 4043 down to 4034. A change to the picture or to the count's
// wording moves these numbers.
std::vector<Case> Warnings() {
    const Case cases[] = {
        {"layer_too_long", "CellsData has 3366 characters: only 3300 are read"},
        {"layer_not_digit", "ShadowCellsData: character 1 is no digit"},
        {"ground_code", "CellsData: cell 201 has the ground code 7, which is blocked"},
        {"cell_list", "Camp_1: JoyCells: 5 numbers do not make whole cells of three"},
        {"child_missing",
         "Tree_1: ExternalReference \"res/json/Levels/templates/Tree.json>Palm\" names no child"},
        {"no_visual", "Bare_1: \"Bare\" has no \"Visual\" part"},
        {"delay_caption", "fishes_1: Caption \"delay: soon-later\" gives no \"delay: min-max\""},
        {"balloon_name", "north_west_endPoint: a balloon's UniqueName without exactly one '_' is ignored"},
        {"balloon_no_station", "south: a balloon route without a station gets no air route"},
        {"stored_selectable", "Stored_1: a selectable stored object without a TemplateName"},
        {"script", "Tree_1: the Script is no JSON object of texts and objects"},
        {"script_replaces_kind",
         "Tree_1: the Script replaces \"Tavern_1\" by \"Ruin\", which is no Building: the replacement is "
         "refused"},
        {"stock_negative", "the starting Resources (-5/10/10/0/0) hold a negative count"},
        {"time_negative", "TimeRedSec -5.000000 is no time of 0 or more"},
        {"weather_unknown", "WeatherType \"Hail\" is no weather (Rain, Snow, Smoke): none comes"},
        {"ambient_missing",
         "the AmbientSound file res/sounds/nothing.ogg doesn't exist: the level is silent"},
        {"no_task", "the level has no task: it cannot be won"},
        {"task_target_missing", "task 1: the target \"Nobody\" names no object of the level"},
        {"number_words", "property: TimeGreenSec of type: LevelSettings is no number: \"0x10\""},
        {"number_words", "property: TimeRedSec of type: LevelSettings is no number: \"nan\""},
        {"number_words", "property: X of type: Vector2 is no number: \"eight hundred\""},
        {"number_words", "property: Y of type: Vector2 is no number: \"\": it reads as 0"},
        {"bypass_cycle",
         "Road_1: the bypass roads Road_1 > Road_2 > Road_1 form a cycle: none of them ever shows"},
        {"object_off_grid", "Tree_1: 2 of its 2 footprint cells lie off the grid: they are left out"},
        {"position_huge", "Tree_1: 2 of its 2 footprint cells lie off the grid"},
        {"two_camps", "Camp_1: a second camp: the level uses only one"},
        {"name_twice", "Tree_2: a second object named \"Tree_2\": tasks and links find only the first"},
        {"sprite_unknown",
         "Loose_1: the sprite id \"IMG_NO_SUCH_PICTURE\" is not in res/json/resources.json"},
        {"reference_empty", "Tree_1: the placeholder has no ExternalReference: nothing stands there"},
        {"reference_absent", "Hole_1: the placeholder has no ExternalReference: nothing stands there"},
        // The task list puts a picture of 53 characters before a task's text.
        {"text_too_long", "Text is longer than 4043 characters: it is shown cut"},
        {"task_text_too_long", "Text is longer than 4043 characters: it is shown cut"},
        // ... and with two targets " (1 left)" after it.
        {"task_count_cut", "Text is longer than 4034 characters: it is shown cut"},
        {"restriction_huge", "BuildingLevelRestrictions: Farm 1000000 is no building level from 0 to 4"},
        {"restriction_negative",
         "BuildingsAmountRestrictions: Farm -1 is below 0: placing never brings it to 0, so the kind is "
         "never "
         "used up"},
        {"times_zero", "TimeGreenSec and TimeRedSec are both 0: the level has no clock and no evening"},
        {"time_huge",
         "TimeGreenSec is longer than 100000000 s, the longest the clock counts: the level is never lost on "
         "time"},
        {"no_walkable_cell",
         "CellsData has no cell of the ground codes 1, 4 or 5 that workers walk: no worker can go anywhere"},
        {"reference_backslashes",
         "Tree_1: ExternalReference \"res\\json\\Levels\\templates\\Tree.json>0\" is written with '\\': it "
         "reads "
         "as \"res/json/Levels/templates/Tree.json>0\""},
        {"key_twice", "the key \"TimeRedSec\" is given twice in one object: the later one counts"},
        {"name_not_utf8", "the text of \"Name\" is no UTF-8 text: its bad bytes read as U+FFFD"},
    };
    return {std::begin(cases), std::end(cases)};
}

class LevelCheckWarning : public LevelCheck, public testing::WithParamInterface<Case> {};

// The counterpart of the refusal test: the finding must be among the warnings, the refusals must
// be empty and the level must open with a grid.
TEST_P(LevelCheckWarning, IsWarnedAboutAndNotRefused) {
    const Case& c = GetParam();
    const Game::LevelCheckReport report = Game::CheckLevelFile(Fixture(c.fixture));
    // Comparing with an empty vector, and not asking empty(), makes a failure print the refusals
    // that were found.
    EXPECT_EQ(report.refusals, std::vector<std::string>{});
    EXPECT_TRUE(AnyHolds(report.warnings, c.finding)) << Joined(report.warnings);
    bool loaded = false;
    EXPECT_NE(Load(Fixture(c.fixture), loaded)->grid_, nullptr);
    EXPECT_TRUE(loaded);
    // The finding must have reached the text log as well as the report, so the row's text has to
    // match what is written there too.
    EXPECT_NE(test::JoinedTextLog().find(c.finding), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EachWarningFixture, LevelCheckWarning, testing::ValuesIn(Warnings()),
                         CaseName<Warnings>);

// Tests both sides of the limit. In the first fixture the fourth count, 11, is above its limit of
// 10 and gives the warning; in the second the stock is at the limit, which is still allowed and
// gives none.
TEST_F(LevelCheck, AStartingStockOverTheCampsLimitIsWarnedAbout) {
    const std::string overLimit =
        "the starting Resources (10/10/10/11/0) exceed the storage limit (10/10/10/10/0): the stock is cut "
        "at the start";
    const struct {
        const char* fixture;
        std::vector<std::string> warnings;
    } cases[] = {{"stock_over_limit", {overLimit}}, {"stock_at_limit", {}}};
    for (const auto& c : cases) {
        const Game::LevelCheckReport report = Game::CheckLevelFile(Fixture(c.fixture));
        EXPECT_EQ(report.refusals, std::vector<std::string>{}) << c.fixture;
        // Compares the whole list, unlike AnyHolds, so an additional warning fails the test as
        // well as a missing or reworded one.
        EXPECT_EQ(report.warnings, c.warnings) << c.fixture;
    }
}

// The HUD's counts go by the level's number in its file name: levels 1_01 to 1_05 show no
// stones and no bombs, 1_06 and 1_07 no bombs, the later ones everything.
TEST_F(LevelCheck, StockAndCostsInAResourceTheHudLeavesOutAreWarnedOf) {
    const std::string stones =
        "the starting Resources hold 3 Stones, whose count the HUD of this level does not show";
    const std::string offer =
        "Slot_2: its offer \"Goldmine\" needs Stones, whose count the HUD of this level does not show";
    const std::string bombs =
        "Rock_1: it needs Bombs (a target of task 1), whose count the HUD of this level does not show";
    // The expected warnings are compared in order, so they stand as the check reports them: the
    // stock, then the offer, then the task's target. The last file name holds no level number, and
    // for it no count is taken as hidden.
    const struct {
        const char* file;
        std::vector<std::string> warnings;
    } cases[] = {{"level1_04.json", {stones, offer, bombs}},
                 {"level1_07.json", {bombs}},
                 {"level1_08.json", {}},
                 {"hidden_resources.json", {}}};
    // The same fixture is copied under each name, so the file name is the one thing that differs
    // between the rows. The folder is declared outside the loop to last until the final check.
    const test::TempFolder folder;
    for (const auto& c : cases) {
        const std::filesystem::path path = folder.Path() / c.file;
        std::filesystem::copy_file(Fixture("hidden_resources"), path);
        const Game::LevelCheckReport report = Game::CheckLevelFile(path.string());
        EXPECT_EQ(report.refusals, std::vector<std::string>{}) << c.file;
        EXPECT_EQ(report.warnings, c.warnings) << c.file;
    }
}

// The templates the level screen loads itself, broken one at a time beside a good level.
TEST_F(LevelCheck, ABrokenTemplateOfTheLevelScreenIsRefusedOrWarnedOfAndTheLevelStillOpens) {
    // Each row gives a template's file, the text to put in it, the finding and whether that
    // finding refuses the level or just warns. The content is a std::string because CutTemplate
    // returns one. The file is named in lower case, while the finding quotes the reference in its
    // own spelling, such as comet.json and COMET.json.
    const struct {
        const char* file;
        std::string content;
        const char* finding;
        bool refused;
    } cases[] = {
        {"workman.json", "{", "Workman.json>0\": Can't read res/json/Levels/templates/Workman.json", true},
        {"workman.json", R"({"@type": "Actor", "Children": [{"@type": "GridObject"}]})",
         "it is no \"Workman\"", true},
        {"comet.json", "", "COMET.json>0\": File is empty", false},
        {"comet.json", R"({"@type": "Actor", "Children": [{"@type": "Actor"}]})", "it is no \"GridObject\"",
         false},
        {"bird.json", "[]", "Bird.json>0\": Can't read", false},
        {"salutspawnpoint.json", R"({"@type": "Actor"})", "SalutSpawnPoint.json>0\": it names nothing",
         false},
        // Play loads these only when a bomb is ordered, goes off, or resources drop.
        {"bomb.json", CutTemplate("bomb"), "Bomb.json>0\": Can't read res/json/Levels/templates/Bomb.json",
         true},
        {"crater_big.json", CutTemplate("crater_big"),
         "Crater_Big.json>0\": Can't read res/json/Levels/templates/Crater_Big.json", true},
        {"resource.json", R"({"@type": "Actor", "Children": [{"@type": "GridObject", "Name": "KitBag"}]})",
         "Resource.json>Bombs\": it names nothing", true},
        {"crater_big_building_left.json", "[]", "Crater_Big_Building_left.json>0\": Can't read", false},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = std::filesystem::path("res/json/levels/templates") / c.file;
        // The real template is kept in memory and written back at the end of the round. Between
        // the two, the checks are EXPECT and not ASSERT, since a failed ASSERT would leave the
        // test at once with the broken file still in place for later tests.
        const std::string kept = test::ReadFile(file);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the check reads the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        // A template kept in the cache from an earlier read would hide the broken file from the
        // check.
        Engine::Utils::ClearActorCache();
        const Game::LevelCheckReport report = Game::CheckLevelFile(Fixture("stock_at_limit"));
        // Refers to one of the report's own lists without copying it, so the report has to live as
        // long as the reference.
        const std::vector<std::string>& findings = c.refused ? report.refusals : report.warnings;
        EXPECT_TRUE(AnyHolds(findings, c.finding)) << c.file << ":" << Joined(findings);
        // Where the template's fault is only warned of, the level must also open with the broken
        // file still in place, so the load comes before the file is restored.
        if (!c.refused) {
            EXPECT_EQ(report.refusals, std::vector<std::string>{}) << c.file;
            bool loaded = false;
            EXPECT_NE(Load(Fixture("stock_at_limit"), loaded)->grid_, nullptr) << c.file;
            EXPECT_TRUE(loaded) << c.file;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kept;
        // Drops what was read from the broken file, so that the next row has one broken template
        // and not two.
        Engine::Utils::ClearActorCache();
    }
}

// The check hands on the tree it read, unresolved, to the load, which parses no file a second
// time: a reference inside a stored object is resolved once, by the load.
TEST_F(LevelCheck, TheLoadTakesTheTreeTheCheckReadAndResolvesItOnce) {
    const std::string path = Fixture("stored_reference");
    // Receives the tree from the check and owns it; inner below points into this tree and is valid
    // only as long as it is.
    std::unique_ptr<Engine::Actor> read;
    ASSERT_FALSE(Game::CheckLevelFile(path, &read).Refused());
    ASSERT_NE(read, nullptr);
    const Engine::Actor* inner = read->FindChild("Stored_1/Inner", false);
    ASSERT_NE(inner, nullptr);
    // No children yet shows that the check left the reference inside the stored object unresolved
    // in the tree it hands on.
    EXPECT_EQ(inner->GetChildCount(), 0);
    // The comparison tree is loaded straight from the same file, so equal counts show that the
    // check neither added nor removed a direct child of the level's root.
    EXPECT_EQ(read->GetChildCount(),
              std::unique_ptr<Engine::Actor>(Engine::Utils::LoadActor(path, false))->GetChildCount());

    bool loaded = false;
    // The screen is kept in a variable here because inner is pointed into its grid next and read
    // after that statement ends.
    const auto screen = Load(path, loaded);
    ASSERT_TRUE(loaded);
    inner = screen->grid_->FindChild("Stored_1/Inner", false);
    ASSERT_NE(inner, nullptr);
    // Exactly 1 is the point: 0 would mean that the load left the reference unresolved, and 2 that
    // its child was added twice.
    EXPECT_EQ(inner->GetChildCount(), 1);

    // For a refused level the pointer must still be null afterwards: the caller gets no tree that
    // it could go on to load.
    std::unique_ptr<Engine::Actor> refused;
    EXPECT_TRUE(Game::CheckLevelFile(Fixture("no_camp"), &refused).Refused());
    EXPECT_EQ(refused, nullptr);
}

// Guards against false alarms: a new finding that fires on a sample level fails here, with the
// level's path in the message.
TEST_F(LevelCheck, EverySampleLevelPassesWithoutAWarning) {
    int levels = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/json")) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, so this
        // keeps names such as "level1_02.json" and passes over one such as "my_level.json". The
        // comparison is case-sensitive.
        if (name.rfind("level", 0) != 0 || entry.path().extension() != ".json") continue;
        // The level loading screen's layout is no level.
        if (entry.path().string().find("res/json/interface") != std::string::npos) continue;
        const Game::LevelCheckReport report = Game::CheckLevelFile(entry.path().string());
        EXPECT_EQ(report.refusals, std::vector<std::string>{}) << entry.path();
        EXPECT_EQ(report.warnings, std::vector<std::string>{}) << entry.path();
        ++levels;
    }
    // Without this the test would pass with nothing checked if the filters above matched no file.
    EXPECT_GT(levels, 0);
}

TEST_F(LevelCheck, ARefusedLevelIsLoggedWithEveryFindingAndBoxedWithItsFirstThree) {
    // A level with warnings alone is accepted, and its warning still goes to the log, which is
    // searched for it below. The second argument is the name that the log lines use for the level.
    EXPECT_TRUE(Game::AcceptLevelFile(Fixture("script"), "script.json"));
    const std::string path = Fixture("many_faults");
    const std::vector<std::string> refusals = Game::CheckLevelFile(path).refusals;
    // An ASSERT because the first three entries are read by index below. Four is also the smallest
    // count that makes the box leave one out: 4 findings less the 3 shown gives "(1 more in the
    // log)".
    ASSERT_EQ(refusals.size(), 4u);
    Game::LevelRefusal refusal;
    EXPECT_FALSE(Game::AcceptLevelFile(path, "many_faults.json", nullptr, &refusal));
    EXPECT_EQ(refusal.path, path);
    // The refusal carries the full list, in the check's order; the cut to three is made only in
    // Lines().
    EXPECT_EQ(refusal.findings, refusals);
    EXPECT_EQ(Game::LevelRefusal::Title(), "Level file");
    EXPECT_EQ(refusal.Lines(),
              (std::vector<std::string>{"The level " + path + " cannot be played:", refusals[0], refusals[1],
                                        refusals[2], "(1 more in the log)"}));
    // Read once, after both calls, so it holds the accepted level's warning and the refused
    // level's findings. The two differ in form: a refusal has the word "refused" after the level's
    // name.
    const std::string log = test::JoinedTextLog();
    EXPECT_NE(log.find("Level \"script.json\": Tree_1: the Script is no JSON object"), std::string::npos)
        << log;
    // Goes through all four findings, including the one that the box only counts, since the log is
    // where the player is sent for it.
    for (const std::string& refusal : refusals)
        EXPECT_NE(log.find("Level \"many_faults.json\" refused: " + refusal), std::string::npos) << log;
}

}  // namespace
