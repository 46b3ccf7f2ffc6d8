// Loading level files: the steps of a stepwise load, the time bar, how objects are filed (bypass
// chains, tree distances, slot icons and options, secrets, balloon routes) and the levels that
// are refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/engine/distortion_mesh.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object_holder.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bypass_road.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "tests/level/level_files.h"
#include "tests/support/headless.h"

namespace {

using test::CampAt;
using test::LevelDocument;
using test::Placeholder;

// Each test builds a level document as text, writes it to a temporary folder and loads it into a
// new GameScreen, then reads the screen's own fields and the objects in its grid. A load runs
// either in one call, through Load, or in steps, where BeginLoadLevel gives the number of steps
// and LoadLevelStep runs them one by one until it returns false. The path, the profile and the
// active flag are globals, so they are set before a load and reset around each test. Load replaces
// both the screen and the log, so anything found in an earlier grid has to be looked up again.
class LevelLoad : public testing::Test {
protected:
    // The profile is global, and some tests change its mode; a fresh one keeps that choice from
    // reaching the next test.
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        AppActive = true;
    }
    void TearDown() override { CommandLineLevelPath.clear(); }

    // Each document gets the same file name, which the refusal test expects to read in the log
    // line.
    std::string Write(const std::string& document) {
        return folder_.Write("Level1_02.json", document).string();
    }
    // Loads in one call; the log lines it wrote are kept.
    bool Load(const std::string& document) {
        // LoadLevel takes no path, so the file is handed over through this global, which has to be
        // set before the call. TearDown clears it again.
        CommandLineLevelPath = Write(document);
        // The new screen is constructed before the assignment deletes the old one, so during a
        // second Load in the same test two screens exist for a moment.
        screen = std::make_unique<GameScreen>(1);
        // Capturing starts after the screen is built, so the log holds only what the load itself
        // wrote. The result waits in a local because the capture must be ended before returning.
        testing::internal::CaptureStderr();
        const bool loaded = screen->LoadLevel();
        log = testing::internal::GetCapturedStderr();
        return loaded;
    }
    // Searches the grid by UniqueName, then casts to the wanted type. An object with the right
    // name but another type gives null, so callers check the result before using it.
    template <class T = Game::GridObject>
    T* Find(const std::string& uniqueName) const {
        Engine::Actor* found = screen->grid_->FindChildIf(
            [&](Engine::Actor* actor) {
                // UniqueName belongs to GridObject, so each actor is cast first, and one of
                // another type is passed over.
                auto* object = static_cast<Game::GridObject*>(
                    mflect::object_cast(actor, Game::GridObject::StaticTypeInfo()));
                return object != nullptr && object->UniqueName == uniqueName;
            },
            false);
        return static_cast<T*>(mflect::object_cast(found, T::StaticTypeInfo()));
    }
    // The HUD shows the clock bar's empty frame without its fill.
    bool TimeBarHidden() const {
        // Both signs are needed: the fill is invisible and the back shows frame 1. If either is
        // missing, the bar counts as not hidden.
        return !screen->hud_->timeBarFill_->IsVisible() && screen->hud_->timeBarBack_->GetSpriteFrame() == 1;
    }

    std::unique_ptr<GameScreen> screen;
    std::string log;

private:
    test::TempFolder folder_;
};

TEST_F(LevelLoad, AStepwiseLoadResolvesThenSetsUpFromTheLastChildThenStarts) {
    const std::string path = Write(LevelDocument(
        "", {CampAt(32, 32), {"Tree_1", "Tree.json>0", 320, 320}, {"Tree_2", "Tree.json>0", 400, 320}}));
    screen = std::make_unique<GameScreen>(1);
    // Three children make 7 steps: 3 that resolve a placeholder, 3 that set up an object and 1
    // that starts the level.
    ASSERT_EQ(screen->BeginLoadLevel(path), 7);
    Game::Grid& grid = *screen->grid_;
    const auto isPlaceholder = [&](int index) {
        return mflect::object_cast(grid.GetChild(index), Game::GridObjectHolder::StaticTypeInfo()) != nullptr;
    };
    // Resolving runs in file order and gives each placeholder one child, the object made from its
    // template.
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(grid.GetChild(step)->GetChildCount(), 0);
        EXPECT_TRUE(screen->LoadLevelStep());
        EXPECT_EQ(grid.GetChild(step)->GetChildCount(), 1) << "child " << step << " resolved";
    }
    // Set-up runs from index 2 down to 0. The finished object takes its placeholder's index, so
    // the count stays at 3 and the indices still to come remain valid.
    for (int index = 2; index >= 0; --index) {
        EXPECT_TRUE(isPlaceholder(index));
        EXPECT_TRUE(screen->LoadLevelStep());
        EXPECT_FALSE(isPlaceholder(index)) << "child " << index << " set up";
        EXPECT_EQ(grid.GetChildCount(), 3);
    }
    EXPECT_EQ(screen->GetChildWindowCount(), 2);
    EXPECT_TRUE(screen->LoadLevelStep());
    // The value is not the number of calls: LoadLevelStep has run seven times by now.
    EXPECT_EQ(screen->loadStep_, 12);
    EXPECT_EQ(screen->GetChildWindowCount(), 3);  // the briefing
    EXPECT_EQ(grid.GetParent(), screen->GetRoot());
    // False means only that no step is left; a refused load returns it too, so loadRefused_ is
    // needed to tell the two apart.
    EXPECT_FALSE(screen->LoadLevelStep());
    EXPECT_FALSE(screen->loadRefused_);
}

// The two ways of loading differ. In one call, a green time of 0 hides the bar and RELAX with 10 s
// keeps it. In steps, 0 keeps it, RELAX hides it, and so does a time above 9000: 9000 still shows
// the bar, 9000.5 does not.
TEST_F(LevelLoad, TheTimeBarHidesByTheRulesOfEachWayOfLoading) {
    const struct {
        const char* green;
        Game::EGameMode mode;
        bool stepwise, hidden;
    } cases[] = {
        {"0", Game::EGameMode::NORMAL, false, true},     {"10", Game::EGameMode::RELAX, false, false},
        {"0", Game::EGameMode::NORMAL, true, false},     {"9000", Game::EGameMode::NORMAL, true, false},
        {"9000.5", Game::EGameMode::NORMAL, true, true}, {"10", Game::EGameMode::RELAX, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.green) + (c.stepwise ? " in steps" : " in one call"));
        GetCurrentProfile()->mode = c.mode;
        const std::string level =
            LevelDocument(std::string(R"("TimeGreenSec": ")") + c.green + "\"", {CampAt(32, 32)});
        if (c.stepwise) {
            screen = std::make_unique<GameScreen>(1);
            // No step is run here: the bar's state is already decided when BeginLoadLevel returns.
            screen->BeginLoadLevel(Write(level));
        } else {
            ASSERT_TRUE(Load(level));
        }
        EXPECT_EQ(TimeBarHidden(), c.hidden);
    }
}

TEST_F(LevelLoad, OnlyTheHeadOfEachBypassChainStaysVisibleAndRevealed) {
    // An empty next name ends a chain. The pieces stand in one row, 80 apart.
    const auto road = [](const char* name, int x, const char* next) {
        return Placeholder{name, "BypassRoad.json>0", x, 400,
                           std::string(R"(, "NextBypassName": ")") + next + "\""};
    };
    ASSERT_TRUE(Load(LevelDocument("", {CampAt(32, 32),
                                        road("A", 160, "B"),
                                        road("B", 240, "C"),
                                        road("C", 320, ""),
                                        road("D", 400, ""),
                                        road("E", 480, "F"),
                                        road("F", 560, ""),
                                        {"Stone_1", "Stone.json>0", 480, 400}})));
    // A heads A-B-C and is both visible and revealed. D has no neighbour in either direction, so
    // it is no head and stays hidden. E heads E-F and is revealed, but Stone_1 stands at its
    // position and it is not visible.
    const struct {
        const char* road;
        bool visible, revealed;
    } expected[] = {{"A", true, true},   {"B", false, false}, {"C", false, false},
                    {"D", false, false}, {"E", false, true},  {"F", false, false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.road);
        auto* piece = Find<Game::BypassRoad>(e.road);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->IsVisible(), e.visible);
        EXPECT_EQ(piece->shown_, e.revealed);
    }
    // The list takes in all six pieces, including the hidden ones and the single D.
    EXPECT_EQ(GameScreen::bypassRoadList_.size(), 6u);
}

TEST_F(LevelLoad, TreesAndBushesAreOrderedByTheirPathFromTheCampAndUnreachableOnesLast) {
    // Columns from 45 on are closed in every row, so no path leads round the barrier to the tree
    // at x 800.
    std::string cells(Game::GridLayer::kCells, '1');
    for (int row = 0; row < Game::Grid::kRows; ++row)
        for (int column = 45; column < Game::Grid::kColumns; ++column)
            cells[static_cast<size_t>(column + row * Game::Grid::kColumns)] = '0';
    // The trees are listed in the reverse of the expected order, so a list left in file order
    // would fail.
    ASSERT_TRUE(Load(LevelDocument("",
                                   {CampAt(32, 32),
                                    {"Walled", "Tree.json>0", 800, 320},
                                    {"Far", "Tree.json>0", 480, 480},
                                    {"Near", "Tree.json>0", 160, 160},
                                    {"Bush_1", "Bush.json>0", 320, 320}},
                                   cells)));
    ASSERT_EQ(screen->trees_.size(), 3u);
    EXPECT_EQ(screen->trees_[0].object->UniqueName, "Near");
    EXPECT_EQ(screen->trees_[1].object->UniqueName, "Far");
    EXPECT_EQ(screen->trees_[2].object->UniqueName, "Walled");
    EXPECT_LT(screen->trees_[0].distance, screen->trees_[1].distance);
    EXPECT_LT(screen->trees_[1].distance, 1000);
    // 1000 is the distance of a tree that no path reaches; reachable ones stay below it, which
    // puts this one last.
    EXPECT_EQ(screen->trees_[2].distance, 1000);
    ASSERT_EQ(screen->bushes_.size(), 1u);
    EXPECT_GT(screen->bushes_[0].distance, 0);
    EXPECT_LT(screen->bushes_[0].distance, 1000);
}

TEST_F(LevelLoad, SlotIconsAndOptionsFollowTheVariants) {
    // Two variants fill left and right in the order of the text, and a single one takes the
    // center. Sequence 3 is the farm, 2 the sawmill and 0 an unused place. The state names the
    // places in use: IDLE0 for left, IDLE1 for center, IDLE2 for right.
    const struct {
        const char* variants;
        std::vector<std::pair<const char*, int>> icons;
        const char* state;
    } cases[] = {
        {"Farm:3,Sawmill:3",
         {{"left", 3}, {"right", 2}, {"center", 0}},
         "RESET|ICON_BIG_IDLE0|ICON_BIG_IDLE2"},
        {"Sawmill:3", {{"left", 0}, {"right", 0}, {"center", 2}}, "RESET|ICON_BIG_IDLE1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variants);
        ASSERT_TRUE(
            Load(LevelDocument("", {CampAt(32, 32),
                                    {"Slot_1", "Slot.json>0", 320, 320,
                                     std::string(R"(, "VariantsOfBuilding": ")") + c.variants + "\""}})));
        Game::GridObject* slot = Find("Slot_1");
        ASSERT_NE(slot, nullptr);
        for (const auto& [side, sequence] : c.icons) {
            for (const char* part :
                 {"Visual/Icon_big_", "Visual/Icon_big_click_", "Visual/Icon_big_hover_"}) {
                // The path picks the icon by name and the cast does not check its type, so these
                // children must be sprite actors.
                auto* icon =
                    static_cast<Engine::SpriteActor*>(slot->FindChild(std::string(part) + side, false));
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->GetSpriteSequence(), sequence) << part << side;
            }
        }
        EXPECT_EQ(slot->GetState(), c.state);
        EXPECT_EQ(screen->GetSlotVariants("Slot_1"), c.variants);
    }
    // The farm option shows child 3 of the farm template, the level-1 farm it builds, and costs
    // what child 1, the farm to build, requires.
    const Game::SlotChooseBox::SlotEntry entry = screen->slotChooseBox_->FindEntry("Slot_1");
    // The screen is still that of the loop's last case, "Sawmill:3", hence one option; the next
    // load brings the slot with two.
    ASSERT_EQ(entry.elements.size(), 1u);
    ASSERT_TRUE(Load(LevelDocument(
        "", {CampAt(32, 32),
             {"Slot_1", "Slot.json>0", 320, 320, R"(, "VariantsOfBuilding": "Farm:3,Sawmill:3")"}})));
    const Game::SlotChooseBox::SlotEntry both = screen->slotChooseBox_->FindEntry("Slot_1");
    ASSERT_EQ(both.elements.size(), 2u);
    EXPECT_EQ(both.elements[0]->GetName(), "Built_1Option");
    // Elements, costs and variants share one index in the order of the text, so index 0 is the
    // farm in all three.
    EXPECT_EQ(both.costs[0], Game::GameResources(0, 2, 0, 0, 0));
    EXPECT_EQ(both.variants, (std::vector<std::string>{"Farm", "Sawmill"}));
}

TEST_F(LevelLoad, SecretsCountOnlyTemplatesLongerThanTheWord) {
    // All three templates are plain GridObjects, so only their file names can decide what counts:
    // "Secret" itself does not, the two longer names do, which makes 2.
    for (const char* kind : {"Secret", "SecretChest", "SecretWell"})
        test::WriteKindTemplate(std::string(kind) + ".json", "GridObject");
    ASSERT_TRUE(Load(LevelDocument("", {CampAt(32, 32),
                                        {"S1", "Secret.json>0", 160, 400},
                                        {"S2", "SecretChest.json>0", 240, 400},
                                        {"S3", "SecretWell.json>0", 320, 400}})));
    EXPECT_EQ(screen->secretsTotal_, 2);
}

TEST_F(LevelLoad, ABalloonRouteIsCompleteInEitherFileOrder) {
    // WriteKindTemplate leaves an existing file alone, so a template of this name written earlier
    // in the run is used as it is.
    test::WriteKindTemplate("Baloon.json", "GridObject");
    test::WriteKindTemplate("Boatstation_baloon.json", "GridObject");
    const Placeholder station{"north", "Boatstation_baloon.json>0", 160, 400};
    const Placeholder first{"north_startPoint", "Baloon.json>0", 240, 400};
    const Placeholder second{"north_endPoint", "Baloon.json>0", 320, 400};
    // This name ends in neither "_startPoint" nor "_endPoint", so it must not create a route
    // "south": the size stays 1.
    const Placeholder stray{"south_start_point", "Baloon.json>0", 400, 400};
    // The station comes first in one list and last in the other, so a route has to be completed
    // from whichever part is met first.
    for (const auto& children : {std::vector<Placeholder>{CampAt(32, 32), station, first, second, stray},
                                 std::vector<Placeholder>{CampAt(32, 32), first, second, stray, station}}) {
        ASSERT_TRUE(Load(LevelDocument("", children)));
        ASSERT_EQ(screen->balloonRoutes_.size(), 1u);
        const GameScreen::BalloonRoute& route = screen->balloonRoutes_.at("north");
        EXPECT_EQ(route.station, Find("north"));
        EXPECT_EQ(route.firstBalloon, Find("north_startPoint"));
        EXPECT_EQ(route.secondBalloon, Find("north_endPoint"));
    }
}

TEST_F(LevelLoad, LevelsTheDataCannotMakeAreRefusedWithALogLine) {
    // The template file really exists, so the level that names it is refused for its empty name
    // and not for a missing file.
    test::WriteTemplate(".json", R"({"@type": "Actor", "Name": "T", "Children": [{"@type": "GridObject"}]})");
    // A level that is sound except for the slot's variants text, so the refusal comes from that
    // text alone.
    const auto slot = [](const std::string& variants) {
        return std::vector<Placeholder>{
            CampAt(32, 32),
            {"Slot_1", "Slot.json>0", 320, 320, R"(, "VariantsOfBuilding": ")" + variants + "\""}};
    };
    // One bad entry is enough: "Sawmill:3,Farm:1" fails on its second part. "Farm:99" passes the
    // check for a number of 2 or more and fails only because the template has no such child.
    const struct {
        const char* what;
        std::string settings;
        std::vector<Placeholder> children;
        const char* logged;
    } cases[] = {
        {"no camp", "", {{"Tree_1", "Tree.json>0", 160, 160}}, "the level has no camp"},
        {"a variant outside the templates", "", slot("../levels/templates/Farm:3"), "outside its folder"},
        {"an absolute variant", "", slot("/tmp/Farm:3"), "outside its folder"},
        {"a child that is no number", "", slot("Farm:x"), "no number of 2 or more"},
        {"a child below 2", "", slot("Sawmill:3,Farm:1"), "no number of 2 or more"},
        {"no variants", "", slot(""), "no number of 2 or more"},
        {"a child the template lacks", "", slot("Farm:99"), "no child of the template"},
        {"a missing template", "", slot("Windmill:3"), "missing template \"Windmill.json\""},
        {"a template without a name",
         "",
         {CampAt(32, 32), {"Odd", ".json>0", 160, 160}},
         "no \".json\" template"},
        {"an ambient sound outside the sounds",
         R"("AmbientSound": "../music/x.ogg")",
         {CampAt(32, 32)},
         "outside the sound folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(LevelDocument(c.settings, c.children)));
        EXPECT_NE(log.find("Level \"Level1_02.json\" refused: "), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_TRUE(screen->loadRefused_);
    }
    // In steps the level check refuses the file before any step: no grid, no step.
    screen = std::make_unique<GameScreen>(1);
    // A refusal returns -1 in place of the number of steps.
    EXPECT_EQ(screen->BeginLoadLevel(Write(LevelDocument("", slot("Farm:x")))), -1);
    EXPECT_EQ(screen->grid_, nullptr);
    EXPECT_TRUE(screen->loadRefused_);
    EXPECT_FALSE(screen->LoadLevelStep());
}

using LevelLoadDeathTest = LevelLoad;

TEST_F(LevelLoadDeathTest, ASecondTavernEndsTheProgramWithItsAssertion) {
    // The kind is Building here, unlike the plain GridObject templates of the other tests.
    test::WriteKindTemplate("Tavern.json", "Building");
    const std::string level = LevelDocument(
        "",
        {CampAt(32, 32), {"Tavern_1", "Tavern.json>0", 160, 400}, {"Tavern_2", "Tavern.json>0", 320, 400}});
    CommandLineLevelPath = Write(level);
    screen = std::make_unique<GameScreen>(1);
    EXPECT_FALSE(screen->LoadLevel());  // the level check refuses the file first
    EXPECT_EQ(screen->grid_, nullptr);
    // A grid that reaches the set-up all the same ends in the assertion.
    screen = std::make_unique<GameScreen>(1);
    // Building the grid by hand goes round the check in LoadLevel, which has just refused this
    // same file.
    screen->grid_ = static_cast<Game::Grid*>(Engine::Utils::LoadActor(CommandLineLevelPath, true));
    const auto setUpAll = [&] {
        // Goes down from the last child, as the stepwise load does, so Tavern_2 is set up before
        // Tavern_1.
        for (int i = screen->grid_->GetChildCount() - 1; i >= 0; --i) screen->SetupLevelObject(i);
    };
    // The statement runs in a child process, so the test program survives the assertion and its
    // own grid is not set up.
    EXPECT_DEATH(setUpAll(), "there can only be a single tavern per level");
}

}  // namespace
