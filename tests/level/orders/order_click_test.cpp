// The player's click on the easy level: the refusals in their order, the accepted order, the
// guards of the level's state, the cross mark and the kit bag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/objects/camp.h"
#include "src/shell/game_context.h"
#include "tests/level/orders_level.h"

namespace {

using test::OrdersTest;

// Drives the level screen with pointer moves and clicks and checks what each click leaves behind:
// the refusal flag, the cross marks, the tooltip, the stock, the workers sent out and the
// tutorial's events. A test first gives an object its price, name, caption or state, then calls
// Hover and finally Click, because the click reads what the hover prepared. SetUp finds Stone_1 on
// the newly opened level, and many tests bend that one object to their case instead of loading
// another. Tests that run several cases in a loop reopen the level between them when one click
// would spoil the next.
class OrderClick : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        stone = harness->Find("Stone_1");
        ASSERT_NE(stone, nullptr);
    }
    // The cast is unchecked, so the reference must name a template that loads as a grid object.
    // Each object lands on the same spot, so a test that adds two would have them overlap.
    Game::GridObject* AddTemplate(const std::string& reference) {
        auto* object = static_cast<Game::GridObject*>(Engine::Utils::LoadActor(reference, true));
        object->SetPosition({640.0f, 544.0f});  // on free ground, below the HUD strip
        screen->grid_->AddChild(object);
        return object;
    }
    Game::GridObject* Altar(const std::string& kind, const std::string& state) {
        Game::GridObject* altar = AddTemplate("res/json/Levels/templates/" + kind + ".json>0");
        altar->SetState(state, nullptr);
        return altar;
    }

    Game::GridObject* stone = nullptr;
};

TEST_F(OrderClick, EachRefusalWritesItsTextsMarksTheClickAndChangesNothing) {
    struct Case {
        const char* what;
        // The setups capture this and not the stone itself: SetUp finds a new stone for each case,
        // so the field has to be read when the setup runs.
        std::function<Game::GridObject*()> setup;
        std::vector<std::string> keys;
        // A style of -1 means that the click must leave the tooltip's style alone; the check then
        // expects the 3 planted before the click.
        int style;
    };
    const Case cases[] = {
        {"selectable but not hoverable",
         [this] {
             stone->Hoverable = false;
             return stone;
         },
         {},
         -1},
        {"the road is blocked",
         [this] {
             // This hover cuts the path after it has been found, so the loop below must not hover
             // again.
             Hover(stone, false);
             return stone;
         },
         {"TIP_ROAD_BLOCKED"},
         0},
        {"over the storage limit",
         [this] {
             Game::GridObject* market = harness->Find("Market_1");
             // With an empty price the stock cannot fall short, which leaves the storage limit as
             // the reason to refuse.
             SetPrice(*market, {});
             market->SetSelectable(true);
             market->SetResources("Produces", {1, 0, 0, 0, 0});
             // The food stands at its limit, so the one food the market produces has no room.
             Stock().Food = screen->GetStorageLimits().Food;
             return market;
         },
         {"TOOLTIP_OPERATION_IS_IMPOSSIBLE", "TOOLTIP_IS_OVERLIMIT"},
         0},
        {"no worker is free",
         [this] {
             NoFreeWorker();
             return stone;
         },
         {"TOOLTIP_NO_WORKER_FREE"},
         1},
        {"an altar without mana", [this] { return Altar("Mana_altar", "INACTIVE"); }, {"TOOLTIP_NO_MANA"}, 0},
        {"an active altar without a bonus",
         [this] { return Altar("Mana_altar", "ACTIVE"); },
         {"TOOLTIP_NO_BONUS_BUILDING"},
         0},
        {"an inactive bonus altar",
         [this] { return Altar("Bonus_altar", "INACTIVE"); },
         {"TOOLTIP_BONUS_ALTAR_NOT_ACTIVE"},
         0},
        {"reachable only by a balloon that is away",
         [this] {
             Hover(stone, false);
             // The cut path alone gives the blocked road's text, as in the second case. With this
             // value the stone also counts as within a balloon's reach, which the expectation
             // confirms before the click, and the text is about the balloon instead.
             screen->workerAvailability_ = 1;
             EXPECT_TRUE(screen->CanReachFromBalloon());
             return stone;
         },
         {"TOOLTIP_NO_FREE_BALOON"},
         0},
        {"reachable only by balloon with no worker free",
         [this] {
             // Two reasons to refuse hold at once here, the cut path and the missing worker. The
             // worker's text is expected, so that check comes before the one for the road.
             Hover(stone, false);
             NoFreeWorker();
             return stone;
         },
         {"TOOLTIP_NO_WORKER_FREE"},
         1},
        {"a closed door without a key",
         [this] {
             // The click knows a closed door by its name, so a renamed stone will do.
             stone->SetName("Door_close");
             return stone;
         },
         {"TOOLTIP_KEY_NOT_FOUND"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a fresh level.
        if (&c != cases) {
            // The first case uses the level that the fixture opened, and the last level is closed
            // by the fixture's own TearDown, so the calls stay paired.
            TearDown();
            SetUp();
        }
        Game::GridObject* target = c.setup();
        // Setups that hovered with a cut path already have their target under the pointer.
        // Hovering once more would look for the path again and undo the cut.
        if (screen->hovered_ != target) Hover(target);
        // The tooltip is emptied and given a style that no case expects from a click, so whatever
        // stands in it afterwards was written by the click and not by the hover.
        screen->hoverTooltip_->Clear();
        screen->hoverTooltip_->SetStyle(3);
        const Game::GameResources stock = Stock();
        const size_t units = screen->units_.size();
        Click();
        EXPECT_TRUE(screen->clickRefused_);
        EXPECT_EQ(CrossMarks(), 1);
        EXPECT_EQ(TooltipTexts(), Localized(c.keys));
        EXPECT_EQ(screen->hoverTooltip_->GetStyle(), c.style == -1 ? 3 : c.style);
        EXPECT_EQ(Stock(), stock);
        EXPECT_EQ(screen->units_.size(), units);
        // An accepted order takes this flag away, so a refused object has to keep it to be clicked
        // again.
        EXPECT_TRUE(target->Selectable);
        EXPECT_FALSE(Played("res/sounds/m_check.ogg"));
    }
}

TEST_F(OrderClick, AShortStockNamesTheObjectAndListsWhatIsMissing) {
    // With 20 wood in stock, for example, the price is 23 and the shortage 3, whatever the level
    // starts with.
    SetPrice(*stone, {0, Stock().Wood + 3, 0, 0, 0});
    stone->Caption = "STONE";
    Hover(stone);
    Click();
    EXPECT_TRUE(screen->clickRefused_);
    EXPECT_EQ(screen->hoverTooltip_->GetTitle(), Localize("STONE"));
    const std::vector<std::string> texts = TooltipTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), Localize("TOOLTIP_NOT_ENOUGH_RESOURCES"));
    // Only the wood is missing, by the three the stock lacks.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts.back().ends_with("3")) << texts.back();
    EXPECT_EQ(CrossMarks(), 1);
}

// The cross goes into the top layer, which stands at the centred 1024-pixel area: on a wide
// screen it must still appear under the pointer, not the area's offset beside it.
TEST_F(OrderClick, TheCrossStandsUnderThePointerAtBothScreenWidths) {
    // A price that cannot be paid makes both clicks end in a cross and leaves the stone selectable
    // for the second width.
    SetPrice(*stone, {0, Stock().Wood + 3, 0, 0, 0});
    for (const int width : {1024, 1366}) {
        VirtualScreenWidth = width;
        // The qualified name calls the base window's version directly and passes over any override
        // in the screen's class.
        screen->Engine::Window::OnScreenResized();
        Hover(stone);
        const Deku2D::Vector2 pointer = screen->GetMousePosition();
        Click();
        Engine::TransformActor* top = screen->GetTop();
        ASSERT_GT(top->GetChildCount(), 0);
        // The cross of the first width may still be standing, so the last child is taken as the
        // newest.
        auto* cross = dynamic_cast<Engine::TransformActor*>(top->GetChild(top->GetChildCount() - 1));
        ASSERT_NE(cross, nullptr);
        ASSERT_EQ(cross->GetChildCount(), 1);
        ASSERT_NE(dynamic_cast<Engine::DistortionMesh*>(cross->GetChild(0)), nullptr);
        // The cross's position is relative to the top layer. At 1366 the centred area starts (1366
        // - 1024) / 2 = 171 pixels in, and the sum has to cancel that offset.
        EXPECT_FLOAT_EQ(top->GetPosition().x + cross->GetPosition().x, pointer.x) << "width " << width;
        EXPECT_FLOAT_EQ(top->GetPosition().y + cross->GetPosition().y, pointer.y) << "width " << width;
    }
    // The width is a global that outlives this level, so later tests need it put back.
    VirtualScreenWidth = 1024;
    screen->Engine::Window::OnScreenResized();
}

TEST_F(OrderClick, ShortFoodPulsesABushAndShortWoodATree) {
    // Each price is one more than the stock of a single resource, so exactly one kind of source
    // should pulse. Both are worked out from the first level's stock and rely on the reopened
    // level starting with the same.
    const struct {
        const char* what;
        Game::GameResources price;
        bool bush;
        bool tree;
    } cases[] = {{"food", {Stock().Food + 1, 0, 0, 0, 0}, true, false},
                 {"wood", {0, Stock().Wood + 1, 0, 0, 0}, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Game::GridObject* bush = AddTemplate("res/json/Levels/templates/Bush.json>0");
        // The bush to pulse is looked up in this list, so adding the object to the grid is not
        // enough.
        screen->bushes_.push_back({1, bush});
        SetPrice(*stone, c.price);
        Hover(stone);
        Click();
        EXPECT_TRUE(screen->clickRefused_);
        EXPECT_EQ(bush->IsPulsing(), c.bush);
        // Which tree pulses is left open; one is enough.
        const bool treePulsing = std::any_of(screen->trees_.begin(), screen->trees_.end(),
                                             [](const auto& tree) { return tree.object->IsPulsing(); });
        EXPECT_EQ(treePulsing, c.tree);
    }
}

TEST_F(OrderClick, AnAcceptedClickTellsTheTutorialPlaysTheCheckAndSendsAWorker) {
    Hover(stone);
    Click();
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_EQ(CrossMarks(), 0);
    EXPECT_TRUE(Played("res/sounds/m_check.ogg"));
    EXPECT_EQ(GameScreen::lastClicked_, stone);
    EXPECT_EQ(WorkersHeadingFor(stone), 1);
    EXPECT_FALSE(stone->Selectable);
    // The size is asserted first because the lines below index into the events. The click itself
    // is reported before whether its target can be reached.
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ(Events()[0].name, "ObjectClick");
    EXPECT_EQ(Events()[0].value, "Stone_1");
    EXPECT_EQ(Events()[1].name, "Accessible");

    // Unreachable: the tutorial hears so before the refusal.
    Events().clear();
    // The stone is already ordered and no longer selectable, so the second half needs another
    // target.
    Game::GridObject* tree = harness->Find("Tree_1");
    Hover(tree, false);
    Click();
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ(Events()[1].name, "Inaccessible");
}

TEST_F(OrderClick, AClickedTreeShowsItsCheckMarkUntilTheWorkerArrives) {
    Game::GridObject* tree = harness->Find("Tree_1");
    ASSERT_EQ(tree->FindChild("Visual/_CheckMark", false), nullptr);
    Hover(tree);
    Click();
    ASSERT_EQ(WorkersHeadingFor(tree), 1);
    ASSERT_NE(tree->FindChild("Visual/_CheckMark", false), nullptr);
    harness->Step(3);
    EXPECT_NE(tree->FindChild("Visual/_CheckMark", false), nullptr) << "still on the way";
    Game::Workman* worker = nullptr;
    for (Game::Workman* unit : screen->units_)
        if (unit->GetTarget() == tree) worker = unit;
    // Arrival is read from the worker's action turning into the one the tree asks for. The 1500
    // steps of 16 ms give him 24 seconds.
    ASSERT_TRUE(harness->StepUntil(
        [&] { return worker->GetAction() == Game::Workman::ActionFromName(tree->GetUnitAction()); }, 1500,
        "the worker at the tree"));
    harness->Step();
    EXPECT_EQ(tree->FindChild("Visual/_CheckMark", false), nullptr);
}

TEST_F(OrderClick, AClosedDoorOpensWithAKeyAndAFullStockDoesNotStopClearingAnObstacle) {
    stone->SetName("Door_close");
    screen->keysHeld_ = 1;
    Hover(stone);
    Click();
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_EQ(WorkersHeadingFor(stone), 1);

    // An obstacle is cleared even when what it gives has no room left.
    Game::GridObject* rock = AddTemplate("res/json/Levels/templates/Stone.json>0");
    // One stone is produced while the stones stand at their limit, the same situation that refuses
    // the market's click. The assertion below confirms it, so the acceptance shows that obstacles
    // are exempt.
    rock->SetResources("Produces", {0, 0, 1, 0, 0});
    Stock().Stones = screen->GetStorageLimits().Stones;
    ASSERT_TRUE(screen->ProducesFullResource(rock));
    Hover(rock);
    Click();
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_FALSE(rock->Selectable);
}

TEST_F(OrderClick, TheIdleStateIgnoresClicksAndTheEndOfTheLevelBlocksThem) {
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "idle" : "level over");
        // Each pass sets off one guard only: idle with the level still running, then playing with
        // the level over.
        screen->state_ = idle ? GameScreen::Idle : GameScreen::Playing;
        screen->levelOver_ = !idle;
        Hover(stone);
        Click();
        // Empty ground would otherwise get a cross, so this click shows that the guards come
        // before the mark too.
        Hover(nullptr);
        Click();
        EXPECT_EQ(WorkersHeadingFor(stone), 0);
        EXPECT_EQ(CrossMarks(), 0);
        EXPECT_TRUE(Events().empty());
    }
}

TEST_F(OrderClick, EmptyGroundGetsTheCrossBelowTheHudStripOnlyAndItFadesWithinASecond) {
    // The strip is 54 pixels high, so 53.9 lies just inside it.
    screen->ShowCrossMark({500.0f, 53.9f});
    EXPECT_EQ(CrossMarks(), 0);
    Hover(nullptr);
    Click();
    EXPECT_EQ(CrossMarks(), 1);
    harness->Step(30);
    EXPECT_EQ(CrossMarks(), 1);
    // Together with the 30 steps before, this makes 65 steps of 16 ms, or 1.04 seconds, just past
    // the mark's life of a second.
    harness->Step(35);
    EXPECT_EQ(CrossMarks(), 0);
}

TEST_F(OrderClick, AKitBagGetsOnlyTheCrossAndTheAutomaticPickUpCollectsIt) {
    // The caption is what makes the stone a kit bag for the click.
    stone->Caption = "KITBAG";
    Hover(stone);
    Click();
    EXPECT_EQ(CrossMarks(), 1);
    EXPECT_EQ(GameScreen::lastClicked_, nullptr);
    Click(test::LevelHarness::kRightButton);
    EXPECT_EQ(CrossMarks(), 1);
    EXPECT_EQ(WorkersHeadingFor(stone), 0);

    // The pick-up names its target, so the order reaches the bag although the position passed is
    // empty ground.
    screen->OnLMouseButtonDown(kGround, false, stone->UniqueName, false);
    EXPECT_EQ(WorkersHeadingFor(stone), 1);
    ASSERT_EQ(screen->units_.size(), 1u);
    EXPECT_EQ(screen->units_.front()->GetTargetName(), "Stone_1");
}

}  // namespace
