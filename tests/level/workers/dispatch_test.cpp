// Choosing and sending workers on the easy level: the sources by path length, bomb orders,
// the way home, the cell callback on ropes and boats, and the level screen's bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/engine/text_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/event_object.h"
#include "src/grid/objects/rope.h"
#include "src/grid/workman.h"
#include "src/level/workers/unit_task_kind.h"
#include "tests/level/easy_level.h"

namespace {

using Game::GridCell;

// The tests set the number of resting workers, place idle ones and move the buildings, then ask
// the screen to send somebody and look at who went. A worker can come from the camp's or the
// storehouse's resting count, or be a unit already on its way home. Most orders go through
// hovered_, and path searches share the buffer path_, so a length has to be read before the next
// search. The sound hook captures the fixture and is unset in TearDown before the base class
// closes the level.
class Dispatch : public test::EasyLevelTest {
protected:
    void SetUp() override {
        test::EasyLevelTest::SetUp();
        Engine::Utils::SetSoundEffectHook([this](const std::string& name) { sounds.push_back(name); });
        stone = harness->Find("Stone_1");
        ASSERT_NE(stone, nullptr);
    }
    void TearDown() override {
        Engine::Utils::SetSoundEffectHook({});
        test::EasyLevelTest::TearDown();
    }
    // A worker out of the pool standing idle on the cell, on its way home.
    Game::Workman* IdleWorkerAt(GridCell cell) {
        Game::Workman* worker = screen->SpawnWorker();
        worker->SetPositionAndCell({cell.Column * 16.0f, cell.Row * 16.0f});
        // A unit heading home with the camp as its target is what the dispatcher regards as idle
        // and may send elsewhere.
        worker->SetTaskKind(Game::ReturnHome);
        worker->SetTarget(screen->camp_);
        return worker;
    }
    // Leaves its result in the screen's path_ and returns the number of cells. An order searches
    // again and overwrites the buffer, so the tests keep the size, not the path.
    size_t PathLength(GridCell from, Game::GridObject* to) {
        EXPECT_TRUE(screen->FindPathToObject(from, to));
        return screen->path_.size();
    }
    void NoRestingWorkers() { screen->campFreeWorkers_ = screen->storehouseFreeWorkers_ = 0; }
    // The target is passed through hovered_, as a click would find it, and "Hack" becomes the
    // target name of the unit sent. The result is false when nobody sets out, even if the order
    // was put into the queue.
    bool Order(Game::GridObject* target) {
        screen->hovered_ = target;
        return screen->DispatchToHovered("Hack");
    }
    // Gives the target a price of one money and one bomb, adding the "Requires" record where the
    // template has none. The bomb in the price is what makes it a bomb order; the money shows how
    // often it was paid.
    void NeedBombs(Game::GridObject* target) {
        Game::ResourcesActor* price = Record(*target, "Requires");
        if (price == nullptr) {
            price = new Game::ResourcesActor;
            price->SetName("Requires");
            target->FindChild("Resources", true)->AddChild(price);
        }
        price->Resources = {0, 0, 0, 1, 1};
    }

    std::vector<std::string> sounds;
    Game::GridObject* stone = nullptr;
};

TEST_F(Dispatch, TheSpawnSoundFollowsTheLevelIndexAndADryPoolLoadsAnotherWorker) {
    // The snow sound holds from level index 11 to 20, both included; the cases sit on either side
    // of both limits.
    const struct {
        int level;
        const char* sound;
    } cases[] = {{10, "res/sounds/p_out_of_camp.ogg"},
                 {11, "res/sounds/p_out_of_camp_snow.ogg"},
                 {20, "res/sounds/p_out_of_camp_snow.ogg"},
                 {21, "res/sounds/p_out_of_camp.ogg"}};
    for (const auto& c : cases) {
        screen->levelIndex_ = c.level;
        screen->SpawnWorker();
        EXPECT_EQ(sounds.back(), c.sound) << "level " << c.level;
    }
    // Dry the pool: its workers are the screen's own while they wait there.
    for (Game::Workman* pooled : screen->workmanPool_) delete pooled;
    // The list is emptied as well, or the next spawn would be given a deleted worker.
    screen->workmanPool_.clear();
    Game::Workman* extra = screen->SpawnWorker();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(screen->units_.back(), extra);
    // Four workers from the loop above plus the one loaded for the empty pool.
    EXPECT_EQ(screen->units_.size(), 5u);
}

// Two targets are tried so that the rule is not tied to one spot of the map. The path lengths are
// measured first and the expected source follows from them.
TEST_F(Dispatch, TheStorehouseWinsOnlyWithAStrictlyShorterPath) {
    for (Game::GridObject* target : {stone, harness->Find("Farm_1")}) {
        ASSERT_NE(target, nullptr);
        const size_t fromCamp = PathLength(screen->camp_->GetEntranceCell(), target);
        const size_t fromStore = PathLength(screen->storehouse_->GetEntranceCell(), target);
        // One resting worker in each building, so the path length alone decides.
        screen->campFreeWorkers_ = screen->storehouseFreeWorkers_ = 1;
        ASSERT_TRUE(Order(target));
        // At equal length the camp's worker goes and the storehouse keeps its own.
        EXPECT_EQ(screen->storehouseFreeWorkers_ == 0, fromStore < fromCamp) << target->GetUniqueName();
        EXPECT_EQ(screen->units_.back()->GetTarget(), target);
        EXPECT_EQ(screen->units_.back()->GetTaskKind(), Game::ToTarget);
        EXPECT_EQ(screen->units_.back()->GetTargetName(), "Hack");
        // An object with a worker under way cannot be picked again, which prevents a second worker
        // being sent to it.
        EXPECT_FALSE(target->Selectable);
    }
}

TEST_F(Dispatch, OfTwoIdleUnitsAtEqualLengthTheLaterGoesAndABalloonRiderIsSkipped) {
    NoRestingWorkers();
    const GridCell cell = screen->camp_->GetEntranceCell();
    // Both stand on the same cell, so their paths to the stone are equally long; the one added
    // later is taken and the first keeps heading for the camp.
    IdleWorkerAt(cell);
    Game::Workman* later = IdleWorkerAt(cell);
    ASSERT_TRUE(Order(stone));
    EXPECT_EQ(later->GetTarget(), stone);
    EXPECT_EQ(screen->units_[0]->GetTarget(), screen->camp_);

    Game::GridObject* tree = harness->Find("Tree_1");
    for (Game::Workman* unit : screen->units_) unit->SetAction(23);  // Baloon
    // The first unit would count as idle by its task kind, so its balloon action is what rules it
    // out.
    screen->units_[0]->SetTaskKind(Game::ReturnHome);
    EXPECT_FALSE(Order(tree));
    // An order that found nobody leaves the target selectable, so the player can try again. A bomb
    // order in the same position is queued instead.
    EXPECT_TRUE(tree->Selectable);
}

TEST_F(Dispatch, ACampWithoutAPathIsNotChosen) {
    screen->storehouseFreeWorkers_ = 0;
    // Placed before the camp is moved, since the cell is taken from the camp's door.
    Game::Workman* idle = IdleWorkerAt(screen->camp_->GetEntranceCell());
    // Off the map there is no path from the camp's door, although the camp still has workers
    // resting.
    screen->camp_->SetPosition({-800.0f, -800.0f});
    ASSERT_TRUE(Order(stone));
    EXPECT_EQ(idle->GetTarget(), stone);
    // The count is untouched: a source that cannot reach the target must not lose a worker.
    EXPECT_EQ(screen->campFreeWorkers_, 2);
}

// The first half has workers resting in the camp and an idle unit at its door; the second has
// nobody resting.
TEST_F(Dispatch, ABombTargetTakesAResterOtherwiseItWaitsInTheQueue) {
    NeedBombs(stone);
    Stock().Money = 3;
    Game::Workman* idle = IdleWorkerAt(screen->camp_->GetEntranceCell());
    screen->storehouseFreeWorkers_ = 0;
    ASSERT_TRUE(Order(stone));
    // The idle unit stands right at the door but is passed over, because bombs are handed to a
    // worker who sets out from a building.
    EXPECT_EQ(idle->GetTarget(), screen->camp_);
    Game::Workman* bomber = screen->units_.back();
    EXPECT_EQ(bomber->GetAction(), 5);  // RunBomb
    const size_t whole = PathLength(screen->camp_->GetEntranceCell(), stone);
    // The bomber's path is one cell shorter than the full path to the stone.
    EXPECT_EQ(bomber->GetPath().size(), whole - 1);
    EXPECT_EQ(Stock().Money, 2) << "paid once";
    EXPECT_EQ(screen->FindQueuedOrder(stone), -1);

    Game::GridObject* second = harness->Find("Tree_1");
    NeedBombs(second);
    NoRestingWorkers();
    EXPECT_FALSE(Order(second));
    // Nobody rests, so the order waits: the target is locked, but nothing is paid yet and the
    // money stays at 2.
    EXPECT_NE(screen->FindQueuedOrder(second), -1);
    EXPECT_FALSE(second->Selectable);
    EXPECT_EQ(Stock().Money, 2);
}

TEST_F(Dispatch, AQueuedBombOrderIsServedWhenAWorkerComesHome) {
    Game::GridObject* tree = harness->Find("Tree_1");
    NeedBombs(tree);
    screen->state_ = GameScreen::Playing;
    // Raises the camp's limit for bombs so that the 3 put into the stock below fit.
    Record(*screen->camp_, "Limit")->Resources.Bombs = 5;
    Stock().Money = 3;
    Stock().Bombs = 3;
    Game::Workman* walker = IdleWorkerAt(screen->camp_->GetEntranceCell());
    // Gives the unit a real path home. The resting counts are zeroed after it, so its arrival is
    // the one way to get a resting worker.
    screen->DispatchUnit(walker);
    NoRestingWorkers();
    ASSERT_FALSE(Order(tree));  // the only worker is on its way home
    ASSERT_NE(screen->FindQueuedOrder(tree), -1);
    // The object is in the queue already, so the automatic order refuses it rather than adding a
    // second one.
    EXPECT_FALSE(screen->OrderBombAutomatically(tree));

    ASSERT_TRUE(
        harness->StepUntil([&] { return screen->FindQueuedOrder(tree) == -1; }, 600, "the order served"));
    EXPECT_TRUE(screen->orderQueue_.empty());
    const auto served = std::find_if(screen->units_.begin(), screen->units_.end(),
                                     [&](Game::Workman* unit) { return unit->GetTarget() == tree; });
    ASSERT_NE(served, screen->units_.end());
    EXPECT_EQ((*served)->GetAction(), 5);  // RunBomb
    // The price is taken when the order is served, not when it is queued, and not a second time: 3
    // bombs become 2.
    EXPECT_EQ(Stock().Bombs, 2) << "paid once";
}

TEST_F(Dispatch, AQueuedOrderWhoseTargetLeavesIsDropped) {
    Game::GridObject* tree = harness->Find("Tree_1");
    screen->QueueOrder(tree);
    // Releasing comes before the delete: the queue keeps a pointer to its target, and the step at
    // the end would otherwise run with an order for a deleted object.
    screen->ReleaseObject(tree, nullptr);
    EXPECT_TRUE(screen->orderQueue_.empty());
    EXPECT_TRUE(screen->queuedOrders_.empty());
    tree->RemoveFromParent();
    delete tree;
    harness->Step();
}

// The resting worker is checked first. Without one the call returns false and leaves the object
// selectable; with one it sends the worker and the object stays locked.
TEST_F(Dispatch, AnAutomaticPickUpClicksTheObjectAndLeavesItUnselectable) {
    Game::GridObject* tree = harness->Find("Tree_1");
    NoRestingWorkers();
    EXPECT_FALSE(screen->OrderPickupAutomatically(tree));
    EXPECT_TRUE(tree->Selectable) << "untouched without a resting worker";
    screen->campFreeWorkers_ = 1;
    EXPECT_TRUE(screen->OrderPickupAutomatically(tree));
    EXPECT_FALSE(tree->Selectable);
    EXPECT_TRUE(std::any_of(screen->units_.begin(), screen->units_.end(),
                            [&](Game::Workman* unit) { return unit->GetTarget() == tree; }));
}

// A load of wood alone and without a target name gives RunWood; with the name still set the same
// wood gives RunBag, as does food. Without a load the unit simply runs, whatever the name.
TEST_F(Dispatch, AUnitGoesToTheNearerHomeWithItsLoadOrStandsWithoutAWay) {
    const struct {
        Game::GameResources carried;
        std::string targetName;
        int action;
    } cases[] = {{{0, 3, 0, 0, 0}, "", 3},       // RunWood
                 {{2, 0, 0, 0, 0}, "Hack", 4},   // RunBag
                 {{0, 3, 0, 0, 0}, "Hack", 4},   // wood with a task: RunBag
                 {{0, 0, 0, 0, 0}, "Hack", 0}};  // Run
    for (const auto& c : cases) {
        Game::Workman* unit = IdleWorkerAt({40, 30});
        // Starts from a working action, so that the action found afterwards was set by the
        // dispatch.
        unit->SetAction(1);  // Build
        unit->Carried() = c.carried;
        unit->SetTargetName(c.targetName);
        screen->DispatchUnit(unit);
        EXPECT_EQ(unit->GetAction(), c.action);
        EXPECT_EQ(unit->GetTaskKind(), Game::ReturnHome);
        const size_t toCamp = PathLength({40, 30}, screen->camp_);
        const size_t toStore = PathLength({40, 30}, screen->storehouse_);
        // The nearer of the two homes is expected, with the camp taken at equal length. The
        // lengths are measured after the dispatch because they overwrite path_.
        EXPECT_EQ(unit->GetTarget(), toStore < toCamp ? static_cast<Game::GridObject*>(screen->storehouse_)
                                                      : static_cast<Game::GridObject*>(screen->camp_));
        EXPECT_FALSE(unit->GetPath().empty());
        EXPECT_TRUE(unit->GetTargetName().empty());
    }
    // No way home and no current balloon route: the unit stands with an empty path.
    Game::Workman* stranded = IdleWorkerAt({40, 30});
    stranded->SetTarget(stone);
    screen->camp_->SetPosition({-800.0f, -800.0f});
    screen->storehouse_->SetPosition({-800.0f, -800.0f});
    // Without a current balloon route the flight home is ruled out too. The unit then keeps its
    // old target and an empty path instead of being sent somewhere it cannot get to.
    screen->balloonRoute_ = nullptr;
    screen->DispatchUnit(stranded);
    EXPECT_TRUE(stranded->GetPath().empty());
    EXPECT_EQ(stranded->GetTarget(), stone);
}

// The building is gone when its workers come out, so their paths begin at the cell remembered in
// storehouseReleaseCell_.
TEST_F(Dispatch, ADestroyedStorehousesRestersWalkToTheCampCountedFree) {
    screen->storehouseFreeWorkers_ = 2;
    screen->OnStorehouseDestroyed();
    EXPECT_EQ(screen->storehouse_, nullptr);
    EXPECT_FALSE(screen->storehouseReleasePending_);
    ASSERT_EQ(screen->units_.size(), 2u);
    for (Game::Workman* unit : screen->units_) {
        EXPECT_EQ(unit->GetTarget(), screen->camp_);
        EXPECT_FALSE(unit->GetPath().empty());
        EXPECT_EQ(unit->GetPath().front(), screen->storehouseReleaseCell_);
    }
    // The two walkers count as free while still on their way, besides those resting in the camp.
    EXPECT_EQ(screen->GetFreeWorkerCount(), 2 + screen->campFreeWorkers_);
}

TEST_F(Dispatch, QueuingATargetTwiceQueuesOneOrder) {
    const int first = screen->QueueOrder(stone);
    // The second call returns the next free number and not that of the order already queued, so
    // the return value does not prove that an order was added. If the first got 4, the second
    // returns 5 and the queue still holds just 4.
    EXPECT_EQ(screen->QueueOrder(stone), first + 1) << "the number the next order would get";
    EXPECT_EQ(screen->orderQueue_, std::vector<int>{first});
    EXPECT_EQ(screen->FindQueuedOrder(stone), first);
    EXPECT_EQ(screen->FindQueuedOrder(nullptr), -1);
    // Takes the number out of the queue and the target out of the lookup, so that the same object
    // could be ordered anew.
    screen->RemoveQueuedOrder(first);
    EXPECT_TRUE(screen->orderQueue_.empty());
    EXPECT_EQ(screen->FindQueuedOrder(stone), -1);
}

// A first balloon on show gives 0 and a second one gives 1. A unit on a balloon trip gives 2 even
// though the second balloon is still on show, so the trip outranks the parked balloon. With
// neither, the last value stands.
TEST_F(Dispatch, AvailabilityFollowsTripsAndTheParkedBalloons) {
    auto& route = screen->balloonRoutes_.begin()->second;
    screen->balloonRoute_ = &route;
    Game::Workman* unit = IdleWorkerAt(screen->camp_->GetEntranceCell());
    // Starts from a value that none of the cases below produces, so the first result cannot be a
    // leftover.
    screen->workerAvailability_ = 3;
    route.firstBalloon->SetVisible(true);
    screen->UpdateWorkerAvailability();
    EXPECT_EQ(screen->workerAvailability_, 0);
    route.firstBalloon->SetVisible(false);
    route.secondBalloon->SetVisible(true);
    screen->UpdateWorkerAvailability();
    EXPECT_EQ(screen->workerAvailability_, 1);
    unit->SetTaskKind(Game::ToBalloonOutward);
    screen->UpdateWorkerAvailability();
    EXPECT_EQ(screen->workerAvailability_, 2);
    unit->SetTaskKind(Game::ReturnHome);
    route.secondBalloon->SetVisible(false);
    screen->UpdateWorkerAvailability();
    EXPECT_EQ(screen->workerAvailability_, 2) << "unchanged";
}

// The cleared choice is a string of one byte with the value 255, not an empty string, so code
// testing for a choice cannot go by empty().
TEST(SlotChoice, ClearingLeavesTheByte255Alone) {
    EXPECT_EQ(GameScreen::ClearSlotChoice(), std::string(1, static_cast<char>(0xFF)));
    EXPECT_EQ(GameScreen::chosenVariant_.size(), 1u);
}

TEST(PathOperations, ListsOfCells) {
    // An index is column plus 66 times the row: 67 is 66 + 1 and gives column 1, row 1; 133 is 2 x
    // 66 + 1 and gives column 1, row 2. The conversion empties the list it is given, so a caller
    // that still needs it must copy it first.
    std::vector<int> indices = {0, 67, 133};
    EXPECT_EQ(GameScreen::CellsFromIndexList(indices), (std::vector<GridCell>{{0, 0}, {1, 1}, {1, 2}}));
    EXPECT_TRUE(indices.empty());
    // The cell 2, 2 occurs twice, which tells a cut at the first occurrence from one at the last.
    const std::vector<GridCell> path = {{1, 1}, {2, 2}, {3, 3}, {2, 2}, {4, 4}};
    EXPECT_EQ(GameScreen::ReversePath(path), (std::vector<GridCell>{{4, 4}, {2, 2}, {3, 3}, {2, 2}, {1, 1}}));
    EXPECT_EQ(GameScreen::ReversePath({{5, 5}}), (std::vector<GridCell>{{5, 5}}));
    // The cut is made before the last 2, 2, so the first one stays in the result. A cell at the
    // very start leaves nothing, and one not on the path leaves the path whole.
    EXPECT_EQ(GameScreen::PathBefore(path, 2, 2), (std::vector<GridCell>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(GameScreen::PathBefore(path, 1, 1), std::vector<GridCell>{});
    EXPECT_EQ(GameScreen::PathBefore(path, 9, 9), path);
}

TEST_F(Dispatch, AStockChangeRisesAsALabelFor1Point2Seconds) {
    // Five food gained and three wood lost. Kinds at zero get no text and no icon, and the second
    // text brings its own separating comma.
    screen->AddResources({5, -3, 0, 0, 0}, nullptr);
    Engine::Actor* label = screen->GetTop()->GetChild(0);
    std::vector<std::string> texts;
    for (int i = 0; i < label->GetChildCount(); ++i) {
        if (auto* text = dynamic_cast<Engine::TextActor*>(label->GetChild(i)))
            texts.push_back(text->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"+5", ", -3"}));
    EXPECT_EQ(label->GetChildCount(), 4 + 3) << "two texts, two icons and the three animators";
    // 1.1 s is just short of the 1.2 s, and 0.2 s more passes it. The update of 0 s adds no time
    // but gives the layer one more pass before the check.
    screen->GetTop()->Update(1.1f);
    EXPECT_EQ(screen->GetTop()->GetChild(0), label);
    screen->GetTop()->Update(0.2f);
    screen->GetTop()->Update(0.0f);
    // The pointer is merely compared, never followed, since the label may already have been
    // deleted.
    EXPECT_NE(screen->GetTop()->GetChild(0), label) << "gone after its 1.2 s";
}

}  // namespace

namespace {

// Calls OnUnitEntersCell directly with the worker put on a chosen cell. Nothing walks, so a test
// decides exactly which cells are entered and in which order.
class CellCallback : public Dispatch {
protected:
    // An object of one free cell standing at the pixel point, marked on the path map.
    template <class T = Game::GridObject>
    T* Place(const std::string& name, float x, float y) {
        auto* object = new T;
        object->SetUniqueName(name);
        object->SetGrid("0,0,1");
        object->SetPosition({x, y});
        screen->grid_->AddChild(object);
        // Rebuilt after the object is in the grid, because the callback would not find it on the
        // cell otherwise.
        screen->grid_->BuildPathMap();
        return object;
    }
    // The worker arrives on the cell of the point.
    void Enter(Game::Workman* worker, float x, float y) {
        // The worker's footprint may begin beside its position. The offset is taken off, so that
        // the footprint's first cell lies on the point: a first column of 1 moves the worker 16 px
        // to the left.
        const Game::CellTuples& footprint = worker->GetFootprint();
        const float dx = footprint.empty() ? 0.0f : 16.0f * footprint.front().Column;
        const float dy = footprint.empty() ? 0.0f : 16.0f * footprint.front().Row;
        worker->SetPosition({x - dx, y - dy});
        screen->OnUnitEntersCell(worker);
    }
};

TEST_F(CellCallback, ARopeSwitchesToRopeRunningUntilTheFirstCellWithoutAnObject) {
    Place<Game::Rope>("Rope_9", 640.0f, 480.0f);
    Game::Workman* worker = screen->SpawnWorker();
    Enter(worker, 640.0f, 480.0f);
    EXPECT_EQ(worker->GetAction(), 10);  // RunRope
    // The flag onGround_ falls to 0 with the first rope cell and returns to 1 together with the
    // running action.
    EXPECT_EQ(worker->onGround_, 0);
    Enter(worker, 640.0f, 480.0f);
    EXPECT_EQ(worker->GetAction(), 10) << "a second rope cell changes nothing";
    // No object stands at this point, and that is what ends the rope run.
    Enter(worker, 700.0f, 480.0f);
    EXPECT_EQ(worker->GetAction(), 0);  // Run
    EXPECT_EQ(worker->onGround_, 1);
}

// The two ends share the name "boat_1" and differ in the last digit, which is also the pass the
// worker receives on boarding.
TEST_F(CellCallback, AVisibleBoatEndTakesTheWoodCarrierAcrossAndTheOtherEndLetsHimOff) {
    Game::GridObject* near = Place("boat_10", 640.0f, 480.0f);
    Game::GridObject* far = Place("boat_11", 656.0f, 480.0f);
    Game::Workman* worker = screen->SpawnWorker();
    worker->SetAction(3);  // RunWood
    sounds.clear();
    Enter(worker, 640.0f, 480.0f);
    // The boat action follows the load: RunWood becomes BoatWood on boarding and RunWood again on
    // leaving.
    EXPECT_EQ(worker->GetAction(), 18);  // BoatWood
    EXPECT_FALSE(near->IsVisible());
    EXPECT_EQ(sounds, std::vector<std::string>{"res/sounds/p_out_on_boat.ogg"});
    EXPECT_TRUE(worker->HasBoatPass("0"));
    // Linked by hand, as no order was given here, to show that getting off releases the end for
    // the next worker.
    far->SetLinkedUnit(worker);
    Enter(worker, 656.0f, 480.0f);
    EXPECT_EQ(worker->GetAction(), 3);  // RunWood
    EXPECT_TRUE(far->IsVisible());
    EXPECT_EQ(far->GetLinkedUnit(), nullptr);
}

TEST_F(CellCallback, ABoatEndsScriptAloneRunsAsTheActionEventWhenAWorkerEntersIt) {
    Game::GridObject* near = Place("boat_10", 640.0f, 480.0f);
    Game::GridObject* far = Place("boat_11", 656.0f, 480.0f);
    // The two scripts write different scores, so 77 shows that the script of the entered end ran
    // and 5 would show the other's.
    near->Script = R"({"Stone_1:Score:set": "77"})";
    far->Script = R"({"Stone_1:Score:set": "5"})";
    Game::Workman* worker = screen->SpawnWorker();
    Enter(worker, 640.0f, 480.0f);
    EXPECT_EQ(stone->Score, 77) << "the other end's script waits for its own worker";
    EXPECT_EQ(screen->event_->GetName(), "action");
}

TEST_F(CellCallback, AnInvisibleEndDoesNotBoardAndASecondBoatsEndIsNotTheFirstsEnd) {
    Game::GridObject* hidden = Place("boat_10", 640.0f, 480.0f);
    // The boat is not at this end while the end is hidden, so the worker keeps running, yet he
    // still gets the pass "0".
    hidden->SetVisible(false);
    Game::Workman* worker = screen->SpawnWorker();
    Enter(worker, 640.0f, 480.0f);
    EXPECT_EQ(worker->GetAction(), 0);  // Run

    Place("boat_20", 700.0f, 480.0f);
    ASSERT_TRUE(worker->HasBoatPass("0"));
    // He holds a pass for "boat_1", so an end of "boat_2" is neither his way off nor a new
    // boarding: name, pass and action stay as they were.
    Enter(worker, 700.0f, 480.0f);
    EXPECT_EQ(worker->GetBoatName(), "boat_1");
    EXPECT_TRUE(worker->HasBoatPass("0"));
    EXPECT_FALSE(worker->HasBoatPass("1"));
    EXPECT_EQ(worker->GetAction(), 0);
}

TEST_F(CellCallback, BoatsOnThePathAreLinkedWhenSentAndReleasedOnTheWayHome) {
    const GridCell door = screen->camp_->GetEntranceCell();
    ASSERT_TRUE(screen->FindPathToObject(door, stone));
    // The boat is set in the middle of the path just found, so that the order sent afterwards
    // crosses it.
    const GridCell middle = screen->path_[screen->path_.size() / 2];
    Game::GridObject* boat = Place("Boat_5", middle.Column * 16.0f, middle.Row * 16.0f);
    boat->TemplateName = "Boat";
    // Checks that the grid really finds the boat on that cell; without it a missing link below
    // could be mistaken for a fault of the dispatch.
    ASSERT_EQ(screen->grid_->GetObjectAtPoint(middle.Column * 16, middle.Row * 16), boat);
    screen->storehouseFreeWorkers_ = 0;
    ASSERT_TRUE(Order(stone));
    Game::Workman* worker = screen->units_.back();
    ASSERT_EQ(boat->GetLinkedUnit(), worker);
    // Sending the worker home unlinks the boat, which would otherwise stay reserved for somebody
    // who no longer crosses it.
    screen->DispatchUnit(worker);
    EXPECT_EQ(boat->GetLinkedUnit(), nullptr);
}

TEST_F(Dispatch, TheHireAtTheReadyTavernPaysAndSendsANewWorkerHome) {
    Game::Building* tavern = screen->tavern_;
    screen->tavernReady_ = 1;
    Stock() = {10, 10, 10, 5, 0};
    // Price and score are noted before the hire, because the stock and the score are both changed
    // by it.
    const Game::GameResources price = tavern->GetResources("Requires");
    const int score = screen->score_;
    screen->HireAtTavern();
    ASSERT_EQ(screen->units_.size(), 1u);
    Game::Workman* hired = screen->units_[0];
    // The new worker appears one cell to the right of the tavern's position.
    EXPECT_EQ(hired->GetPosition().x, tavern->GetPosition().x + 16.0f);
    EXPECT_EQ(hired->GetTaskKind(), Game::ReturnHome);
    EXPECT_EQ(Stock(), (Game::GameResources{10, 10, 10, 5, 0} - price));
    EXPECT_EQ(screen->score_ - score, screen->gameSettings_.ScoreRulesSettings.TavernInteraction);
    // The hire uses the readiness up, so the tavern must become ready again before the next one.
    EXPECT_EQ(screen->tavernReady_, 0);
}

}  // namespace

namespace {

TEST_F(Dispatch, TheBalloonLandingTestPlansTheFlightAndKeepsThePathBuffer) {
    GameScreen::BalloonRoute& route = screen->balloonRoutes_.begin()->second;
    ASSERT_NE(route.station, nullptr);
    screen->hovered_ = stone;
    // A marker put into the shared path buffer. The test searches for paths of its own and has to
    // restore the buffer, so the marker must still be there afterwards.
    screen->path_ = {{1, 1}};
    ASSERT_TRUE(screen->CanReachFromBalloon());
    // The number matches the state that balloonState_ takes for the outward flight.
    EXPECT_EQ(screen->plannedFlight_, 4) << "the second balloon's landing is tried first";
    EXPECT_FALSE(screen->plannedBalloonPath_.empty());
    EXPECT_EQ(screen->path_, (std::vector<GridCell>{{1, 1}}));
    route.station = nullptr;
    EXPECT_FALSE(screen->CanReachFromBalloon());
    // The variable route refers to an entry of this map and must not be used after it is emptied.
    screen->balloonRoutes_.clear();
    EXPECT_FALSE(screen->CanReachFromBalloon());
}

// After 0.3 s of the 0.5 s the worker still idles and counts as heading home. At 0.6 s the delay
// is over, and the task kind and path to the target it already had are set together.
TEST_F(Dispatch, AnIdleWorkerSetsOutWhenItsDelayRunsOut) {
    Game::Workman* worker = IdleWorkerAt(screen->camp_->GetEntranceCell());
    worker->SetTarget(stone);
    worker->SetIdleDelay(0.5f);
    screen->UpdateIdleWorkers(0.3f);
    EXPECT_TRUE(worker->IsIdling());
    EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
    screen->UpdateIdleWorkers(0.3f);
    EXPECT_FALSE(worker->IsIdling());
    EXPECT_EQ(worker->GetTaskKind(), Game::ToTarget);
    EXPECT_FALSE(worker->GetPath().empty());
}

}  // namespace

namespace {

// The easy level's boat crossing walked in 16 ms steps: in at end "0" with wood, out at end "1",
// the boat hidden while ridden and shown at the far end.
TEST_F(Dispatch, AWoodCarrierWalksAcrossTheEasyLevelsBoat) {
    Game::GridObject* near = harness->Find("boat_10");
    Game::GridObject* far = harness->Find("boat_11");
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(harness->Find("Boat1"), nullptr);
    ASSERT_NE(harness->Find("flag_01"), nullptr);
    // Pixel positions become cells by dividing by 16; the path below is laid out from the near
    // end's cell.
    const int column = static_cast<int>(near->GetPosition().x) / 16,
              row = static_cast<int>(near->GetPosition().y) / 16;
    Game::Workman* worker = screen->SpawnWorker();
    worker->SetAction(3);  // RunWood
    std::vector<int> actions;
    bool hiddenWhileRidden = false;
    // Replaces the worker's own callback, so it has to call the screen's handler itself, or the
    // boat would not react. The action is recorded after that call and is thus the one the cell
    // led to.
    worker->SetCellCallback([&](Game::Workman* unit) {
        screen->OnUnitEntersCell(unit);
        actions.push_back(unit->GetAction());
        if (unit->GetAction() == 18) hiddenWhileRidden = !near->IsVisible();
    });
    // Leaves out the spawn's sound, so the count at the end is about the boat alone.
    sounds.clear();
    worker->SetPath({{column - 1, row}, {column, row}, {column + 1, row}, {column + 2, row}}, false);
    screen->state_ = GameScreen::Playing;
    harness->StepUntil([&] { return worker->HasArrived(); }, 600, "the crossing");
    // One entry per cell: the bank, the near end where he boards, the far end where he gets off
    // already, and the ground behind it.
    EXPECT_EQ(actions, (std::vector<int>{3, 18, 3, 3}));
    EXPECT_TRUE(hiddenWhileRidden);
    EXPECT_TRUE(far->IsVisible());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "res/sounds/p_out_on_boat.ogg"), 1);
}

}  // namespace

namespace {

TEST_F(Dispatch, TheTavernTakesTheIdleWorkerOnATieWithTheCampAndTheCampOnATieWithTheStorehouse) {
    Game::Building* tavern = screen->tavern_;
    // Leaves the camp and the idle unit as the two candidates. The unit stands at the camp's door,
    // so both paths are equally long.
    screen->storehouseFreeWorkers_ = 0;
    Game::Workman* idle = IdleWorkerAt(screen->camp_->GetEntranceCell());
    ASSERT_TRUE(screen->SendWorkerToTavern());
    EXPECT_EQ(idle->GetTarget(), tavern);
    EXPECT_EQ(screen->campFreeWorkers_, 2);

    // The storehouse's door moved onto the camp's: equal paths, and the camp goes.
    screen->storehouse_->SetPosition(
        {screen->camp_->GetPosition().x + 40.0f - 136.0f, screen->camp_->GetPosition().y + 88.0f - 72.0f});
    // The doors lie 40, 88 px from the camp's position and 136, 72 px from the storehouse's.
    // Putting the storehouse 96 px left of the camp and 16 px below it brings them onto one cell.
    ASSERT_EQ(screen->storehouse_->GetEntranceCell(), screen->camp_->GetEntranceCell());
    screen->storehouseFreeWorkers_ = 1;
    ASSERT_TRUE(screen->SendWorkerToTavern());
    // The camp's count drops from 2 to 1 and the storehouse keeps its worker. The unit sent before
    // no longer counts as idle.
    EXPECT_EQ(screen->campFreeWorkers_, 1);
    EXPECT_EQ(screen->storehouseFreeWorkers_, 1);
}

}  // namespace

namespace {

TEST_F(Dispatch, AWorkerLeavingTheCampWalksTheEasyLevelsRopeAndRunsOnAfterIt) {
    Game::GridObject* rope = harness->Find("Rope_1");
    ASSERT_NE(rope, nullptr);
    const int column = static_cast<int>(rope->GetPosition().x) / 16,
              row = static_cast<int>(rope->GetPosition().y) / 16;
    sounds.clear();
    Game::Workman* worker = screen->SpawnWorker();
    EXPECT_EQ(sounds, std::vector<std::string>{"res/sounds/p_out_of_camp.ogg"});
    std::vector<int> actions;
    // As this takes the place of the worker's callback, the screen's handler is called first and
    // the resulting action noted after it.
    worker->SetCellCallback([&](Game::Workman* unit) {
        screen->OnUnitEntersCell(unit);
        actions.push_back(unit->GetAction());
    });
    std::vector<GridCell> path;
    // Seven cells, from one before the rope's position to five beyond it. The expected list puts
    // the rope on the four cells from its own column on, with running before it and on the two
    // cells after it.
    for (int c = column - 1; c <= column + 5; ++c) path.push_back({c, row});
    worker->SetPath(path, false);
    screen->state_ = GameScreen::Playing;
    harness->StepUntil([&] { return worker->HasArrived(); }, 600, "the rope walk");
    EXPECT_EQ(actions, (std::vector<int>{0, 10, 10, 10, 10, 0, 0}));
    EXPECT_EQ(worker->onGround_, 1);
}

}  // namespace
