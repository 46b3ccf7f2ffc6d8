// Buildings replaced by other templates, finished, shown as holding products, and slots that
// come back after a demolition, on the easy mode's first level.
#include <gtest/gtest.h>

#include <filesystem>

#include "src/engine/sprite_actor.h"
#include "src/grid/objects/building_slot.h"
#include "src/grid/objects/camp.h"
#include "tests/level/easy_level.h"
#include "tests/level/script_event_recorder.h"

namespace {

using Lifecycle = test::EasyLevelTest;

// A template below its own folder, for references of the form "Template/file>child": the
// farm's houses filed as the "Blacksmith".
void WriteBlacksmithTemplate() {
    // The path is relative, so the copy lands in the resources below the working directory and
    // stays there after the test. Three tests call this, and without the overwrite option the copy
    // would fail as soon as the file exists.
    const std::filesystem::path folder = "res/json/levels/templates/blacksmith";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file("res/json/levels/templates/farm.json", folder / "farm.json",
                               std::filesystem::copy_options::overwrite_existing);
}

// A reference is either a child of the object's own template, such as "6", or names another
// template's file and a child after the ">". The folder part of the second form becomes the new
// object's template name.
struct ReferenceCase {
    const char* reference;
    const char* templateName;
    const char* variant;
};

// The replacement must be indistinguishable from the old building to whoever looks it up: same
// unique name, same index in the grid, same position. Only the variant, and with the second
// reference the template, changes.
TEST_F(Lifecycle, ReplacementFollowsTheReferenceAndKeepsNameIndexAndPlace) {
    WriteBlacksmithTemplate();
    const ReferenceCase cases[] = {{"6", "Farm", "Built_3"},
                                   {"Blacksmith/farm.json>5", "Blacksmith", "Built_2"}};
    test::ScriptEventRecorder events(*screen->grid_);
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.reference);
        // Looked up anew in each round, because after the first one "Farm_1" is the replacement
        // and the earlier pointer is stale.
        auto* farm = Find<Game::Building>("Farm_1");
        ASSERT_NE(farm, nullptr);
        const int index = screen->grid_->IndexOf(farm);
        const Deku2D::Vector2 position = farm->GetPosition();
        events.Clear();

        Game::GridObject* replacement = screen->ReplaceObject(farm, c.reference);
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(replacement->GetName(), c.variant);
        EXPECT_EQ(replacement->TemplateName, c.templateName);
        EXPECT_EQ(replacement->UniqueName, "Farm_1");
        EXPECT_EQ(screen->grid_->IndexOf(replacement), index);
        EXPECT_EQ(screen->grid_->IndexOf(farm), -1);
        EXPECT_EQ(replacement->GetPosition().x, position.x);
        EXPECT_EQ(replacement->GetPosition().y, position.y);
        EXPECT_TRUE(replacement->HasState("CHANGE"));
        EXPECT_FALSE(replacement->DrawGrid);
        // The whole list is compared, so an extra event, such as a separate removal or addition,
        // would fail here as well.
        EXPECT_EQ(events.Events(), std::vector<std::string>{"replace"});
        // The list of buildings has to swap its entry: the new one once, the old one gone. A
        // leftover entry would keep pointing at an object that is on its way out.
        EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), replacement), 1);
        EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), farm), 0);
        harness->Step();
    }
}

// The three references fail for different reasons: a child number beyond the template's, a file
// that does not exist, and a path that climbs out of the template folder. Each has to be refused
// before anything is changed, hence the checks on the grid, the list and the hover.
TEST_F(Lifecycle, ABadReferenceLeavesTheOldObjectAndTheHover) {
    auto* farm = Find<Game::Building>("Farm_1");
    screen->hovered_ = farm;
    screen->objectsUnderPointer_ = {farm};
    for (const char* reference : {"99", "Nowhere/none.json>0", "../farm.json>1"}) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(screen->ReplaceObjectDelayed(farm, farm, reference, 0.0f), nullptr);
        EXPECT_EQ(screen->grid_->IndexOf(farm) != -1, true);
        EXPECT_EQ(std::count(screen->buildings_.begin(), screen->buildings_.end(), farm), 1);
        EXPECT_EQ(screen->hovered_, farm);
        EXPECT_EQ(screen->objectsUnderPointer_.size(), 1u);
    }
    harness->Step();
    EXPECT_EQ(Find("Farm_1"), farm);
}

// The limit lies at 0.1 seconds and belongs to the timed side: 0.05 takes the old farm out of the
// grid within the call, while 0.1 leaves it there with an entry that carries the delay.
TEST_F(Lifecycle, AShortDelayRemovesAtOnceALongerOneThroughTheTimedRemovals) {
    for (const float delay : {0.05f, 0.1f}) {
        SCOPED_TRACE(delay);
        auto* farm = Find<Game::Building>("Farm_1");
        screen->hovered_ = farm;
        screen->timedRemovals_.clear();
        Game::GridObject* replacement = screen->ReplaceObjectDelayed(farm, farm, "2", delay);
        ASSERT_NE(replacement, nullptr);
        // The hover is dropped in both cases, even while the old farm still stands in the grid, so
        // a click cannot be sent to a building that is being replaced.
        EXPECT_EQ(screen->hovered_, nullptr);
        const bool timed = delay >= 0.1f;
        EXPECT_EQ(screen->grid_->IndexOf(farm) != -1, timed);
        ASSERT_EQ(screen->timedRemovals_.size(), timed ? 1u : 0u);
        if (timed) {
            EXPECT_EQ(screen->timedRemovals_[0].actor, farm);
            EXPECT_FLOAT_EQ(screen->timedRemovals_[0].secondsLeft, delay);
            // The timed removal's own deletion is not built yet: the old object goes here.
            farm->ScheduleDelete();
            screen->timedRemovals_.clear();
        }
        harness->Step();
        EXPECT_EQ(Find("Farm_1"), replacement);
    }
}

// The counter tells whose callback the replacement has. Calling the farm's raises it to 1, since
// the old callback was carried over; the blacksmith's also has a callback, but one that leaves the
// counter at 0.
TEST_F(Lifecycle, KindsThatProduceOnOrderGetAnIdleTimeoutCallback) {
    WriteBlacksmithTemplate();
    int produced = 0;
    // The farm's replacement keeps producing, the blacksmith's waits for its orders.
    const struct {
        const char* reference;
        int produced;
    } cases[] = {{"2", 1}, {"Blacksmith/farm.json>2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        auto* farm = Find<Game::Building>("Farm_1");
        farm->SetTimeoutCallback([&produced](Game::GridObject*) { ++produced; });
        produced = 0;
        Game::GridObject* replacement = screen->ReplaceObject(farm, c.reference);
        ASSERT_NE(replacement, nullptr);
        ASSERT_TRUE(replacement->GetTimeoutCallback());
        replacement->GetTimeoutCallback()(replacement);
        EXPECT_EQ(produced, c.produced);
        harness->Step();
    }
}

// The screen keeps direct pointers to the tavern and the camp besides its lists. Replacing either
// must move the pointer too, or it would go on naming the old object.
TEST_F(Lifecycle, ReferencesToTheOldObjectFollowTheReplacement) {
    Game::Building* tavern = screen->tavern_;
    ASSERT_NE(tavern, nullptr);
    Game::GridObject* newTavern = screen->ReplaceObject(tavern, "0");
    EXPECT_EQ(screen->tavern_, newTavern);
    Game::Camp* camp = screen->camp_;
    Game::GridObject* newCamp = screen->ReplaceObject(camp, "0");
    EXPECT_EQ(screen->camp_, newCamp);
    harness->Step();
    // The old tavern's address is merely searched for: none of the screen's lists may still hold
    // it after the step.
    EXPECT_EQ(screen->FindListHolding(tavern), nullptr);
}

// The screen holds these three through typed pointers, which a blacksmith house could not fill.
// The replacement is therefore refused with a null result and a message, and the level stays
// playable. The last reference picks its child by name and not by number.
TEST_F(Lifecycle, ACampStorehouseOrTavernIsNotReplacedByAnotherKindAndTheLevelGoesOn) {
    const struct {
        Game::GridObject* object;
        const char* reference;
    } cases[] = {{screen->camp_, "Blacksmith/farm.json>2"},
                 {screen->storehouse_, "Blacksmith/farm.json>2"},
                 {screen->tavern_, "Blacksmith/farm.json>FarmProduct"}};
    WriteBlacksmithTemplate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        ASSERT_NE(c.object, nullptr);
        // Googletest allows one capture of stderr at a time, so each round has to end its own with
        // GetCapturedStderr before the next begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(screen->ReplaceObject(c.object, c.reference), nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("\"" + c.object->UniqueName + "\"; the object stays"), std::string::npos) << log;
        EXPECT_NE(screen->grid_->IndexOf(c.object), -1);
    }
    EXPECT_EQ(screen->camp_, cases[0].object);
    EXPECT_EQ(screen->storehouse_, cases[1].object);
    EXPECT_EQ(screen->tavern_, cases[2].object);
    // Felling a tree needs the camp to send a worker out and the level to keep stepping, which
    // proves that the refusals left the camp in working order.
    Game::GridObject* tree = Find("Tree_1");
    screen->hovered_ = tree;
    EXPECT_TRUE(screen->DispatchToHovered("Hack"));
    EXPECT_TRUE(harness->StepUntil([&] { return Find("Tree_1") != tree; }, 2000, "the tree felled"));
}

TEST_F(Lifecycle, FinishingCentresTheSpotAndReadiesTheTavern) {
    auto* farm = Find<Game::Building>("Farm_1");
    screen->FinishBuilding(farm, false);
    auto* spot = Engine::Utils::FindNamed<Engine::SpriteActor>(*farm, "Spot");
    ASSERT_NE(spot, nullptr);
    // The position is the spot's corner, so centring takes off half its size: a point at 100 with
    // a spot 40 wide puts the corner at 80.
    EXPECT_FLOAT_EQ(spot->GetPosition().x, farm->ProductionPoint.x - spot->GetSize().x / 2.0f);
    EXPECT_FLOAT_EQ(spot->GetPosition().y, farm->ProductionPoint.y - spot->GetSize().y / 2.0f);
    EXPECT_TRUE(farm->HasState("RESET"));

    // Both values start out opposite to what is expected, so the checks below can pass only if
    // finishing the tavern sets them.
    screen->tavernReady_ = 0;
    screen->tavern_->timeoutPaused_ = false;
    screen->FinishBuilding(screen->tavern_, true);
    EXPECT_TRUE(screen->tavern_->Selectable);
    EXPECT_TRUE(screen->tavern_->timeoutPaused_);
    EXPECT_EQ(screen->tavernReady_, 1);
}

// A null building and a building that calls itself a tavern without being the screen's own both
// stop the program. The pattern matches the failed condition's text, so rewording the condition
// breaks this test.
TEST_F(Lifecycle, FinishingNothingOrAStrayTavernIsFatal) {
    EXPECT_DEATH(screen->FinishBuilding(nullptr, false), "building != nullptr");
    auto* farm = Find<Game::Building>("Farm_1");
    farm->TemplateName = "Tavern";
    EXPECT_DEATH(screen->FinishBuilding(farm, false), "building == tavern_");
    // The death happened in a child process, so here the farm lives on and gets its name back
    // before the level is torn down.
    farm->TemplateName = "Farm";
}

// Three things are needed for "MADE": a name that starts with "Built", an entry in the
// productions, and the call itself. The market is tried without and with an entry, the storehouse
// with one but under another name.
TEST_F(Lifecycle, OnlyABuiltProducerWithProductsShowsMade) {
    auto* market = Find<Game::Building>("Market_1");
    // A house whose name is no "Built...": the storehouse.
    Game::Building* store = screen->storehouse_;
    ASSERT_EQ(market->GetName(), "Built");
    ASSERT_NE(store, nullptr);
    Game::GridObject* product = Find("Tree_1");
    screen->RestoreMadeState(market);
    EXPECT_FALSE(market->HasState("MADE"));
    // Pairs of producer and product. One tree serves both, as the check concerns who is listed and
    // not what was made.
    screen->productions_ = {{market, product}, {store, product}};
    screen->RestoreMadeState(market);
    EXPECT_TRUE(market->HasState("MADE"));
    EXPECT_TRUE(market->timeoutPaused_);
    screen->RestoreMadeState(store);
    EXPECT_FALSE(store->HasState("MADE"));
    EXPECT_EQ(screen->GetProductsOf(market), std::vector<Game::GridObject*>{product});
    screen->productions_.clear();
}

// The ruin takes over the slot's name while it stands, and the slot has to return under that name
// with its recorded template, variants and bag offset.
TEST_F(Lifecycle, ASlotComesBackAfterItsTimerMovedByTheRuinsStartOffset) {
    auto* slot = Find<Game::BuildingSlot>("SlotStore_1");
    ASSERT_NE(slot, nullptr);
    // Copied before anything is replaced, so the slot that comes back is compared with the values
    // from the level's start.
    const GameScreen::SlotRestoreInfo record = screen->slotRestoreInfo_.at("SlotStore_1");
    auto* ruin = static_cast<Game::Building*>(
        screen->ReplaceObjectDelayed(slot, Find<Game::Building>("Sawmill_1"), "3", 0.0f));
    ASSERT_NE(ruin, nullptr);
    harness->Step();
    // The two offsets differ, so a mix-up of the axes would show in the final position.
    ruin->StartOffset = {4.0f, 8.0f};
    const Deku2D::Vector2 ruinPlace = ruin->GetPosition();
    screen->slotRestoreTargets_["SlotStore_1"] = ruin;
    screen->slotRestoreTimers_ = {{"SlotStore_1", 0.5f}, {"nobody", 0.0f}};

    // Takes the slot's timer from 0.5 to 0.2, which leaves the ruin standing. The timer of
    // "nobody" has run out, has no slot to bring back, and must simply be dropped.
    screen->UpdateSlotRestorations(0.3f);
    EXPECT_EQ(screen->slotRestoreTimers_.count("nobody"), 0u);
    EXPECT_EQ(Find("SlotStore_1"), ruin);
    // 0.2 less 0.3 falls below zero, so now the slot returns and its timer goes.
    screen->UpdateSlotRestorations(0.3f);
    EXPECT_TRUE(screen->slotRestoreTimers_.empty());
    harness->Step();
    auto* back = Find<Game::BuildingSlot>("SlotStore_1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TemplateName, record.SlotTemplate);
    EXPECT_EQ(back->VariantsOfBuilding, record.Variants);
    EXPECT_FLOAT_EQ(back->BagOffset.x, record.BagOffset.x);
    EXPECT_FLOAT_EQ(back->GetPosition().x, ruinPlace.x + 4.0f);
    EXPECT_FLOAT_EQ(back->GetPosition().y, ruinPlace.y + 8.0f);
    // The box for choosing a building refers to its slot by pointer, so the entry has to be
    // renewed for the new slot object.
    EXPECT_EQ(screen->slotChooseBox_->FindEntry("SlotStore_1").owner, back);
}

}  // namespace
