// Building on the hard level's fisher slot: the option under the pointer becomes a fisher of
// level 0 at the chooser's price, taking the order back gives the slot back with its allowance,
// and once the fisher is blown up its slot returns when the kit bag's collector goes home.
#include <gtest/gtest.h>

#include "src/grid/objects/building.h"
#include "src/grid/objects/building_slot.h"
#include "tests/level/hard_level.h"

namespace {

class BuildOnSlot : public test::HardLevelTest {
protected:
    void SetUp() override {
        HardLevelTest::SetUp();
        slot = Find<Game::BuildingSlot>("Slot_1");
        ASSERT_NE(slot, nullptr);
        cost = screen->slotChooseBox_->GetSlotCost("Slot_1", 0);
        ASSERT_TRUE(cost.AnyPositive());
        Stock() = screen->GetStorageLimits();
    }
    // The pointer over the slot's one icon, the option "Fisher:2", which places child 0.
    void PointAtOption() {
        const Deku2D::Vector2 at = slot->GetRenderState().Position;
        harness->MoveTo({at.x + 16.0f, at.y - 12.0f});
        ASSERT_EQ(screen->hovered_, slot);
        ASSERT_EQ(screen->slotOptionAvailable_, 0);
        ASSERT_EQ(GameScreen::chosenVariant_, "0");
    }
    Game::Building* Built() { return Find<Game::Building>("Slot_1"); }
    // The slot of that name, also while the kit bag of the same name lies on the map.
    Game::BuildingSlot* SlotNamed(const std::string& name) const {
        return static_cast<Game::BuildingSlot*>(screen->grid_->FindChildIf(
            [&](Engine::Actor* actor) {
                auto* candidate = dynamic_cast<Game::BuildingSlot*>(actor);
                return candidate != nullptr && candidate->UniqueName == name;
            },
            false));
    }

    Game::BuildingSlot* slot = nullptr;
    Game::GameResources cost;
};

TEST_F(BuildOnSlot, TheOptionIsBuiltAtLevelZeroAtTheChoosersPriceAndAWorkerGoes) {
    const Game::GameResources before = Stock();
    const int allowance = screen->GetBuildingsAmountLimit("Fisher");
    PointAtOption();
    Click();
    Game::Building* fisher = Built();
    ASSERT_NE(fisher, nullptr);
    EXPECT_EQ(fisher->TemplateName, "Fisher");
    EXPECT_EQ(fisher->Level, 0u);
    EXPECT_EQ(GameScreen::lastClicked_, fisher);
    EXPECT_EQ(fisher->GetResources("Requires"), cost);
    EXPECT_EQ(Stock(), before - cost);
    EXPECT_EQ(WorkersHeadingFor(fisher), 1);
    EXPECT_EQ(screen->GetBuildingsAmountLimit("Fisher"), allowance - 1);
    EXPECT_EQ(screen->chosenSlotOption_["Slot_1"], 0);
    EXPECT_EQ(screen->slotChooseBox_->GetOwner("Slot_1"), nullptr);
}

TEST_F(BuildOnSlot, NothingIsBuiltOnceTheSlotHoverHasEnded) {
    const Game::GameResources before = Stock();
    PointAtOption();
    GameScreen::ClearSlotChoice();
    Click();
    EXPECT_EQ(Find<Game::BuildingSlot>("Slot_1"), slot);
    EXPECT_EQ(Stock(), before);
    EXPECT_TRUE(screen->units_.empty());
}

TEST_F(BuildOnSlot, TakingTheOrderBackBeforeTheFisherIsBuiltGivesTheSlotBack) {
    const Game::GameResources before = Stock();
    const int allowance = screen->GetBuildingsAmountLimit("Fisher");
    PointAtOption();
    Click();
    ASSERT_NE(Built(), nullptr);
    Hover(Built());
    Click();
    auto* again = Find<Game::BuildingSlot>("Slot_1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->VariantsOfBuilding, "Fisher:2");
    EXPECT_EQ(screen->slotChooseBox_->GetOwner("Slot_1"), again);
    EXPECT_EQ(screen->GetBuildingsAmountLimit("Fisher"), allowance);
    EXPECT_EQ(Stock(), before);
    EXPECT_EQ(WorkersHeadingFor(again), 0);
}

TEST_F(BuildOnSlot, TheFisherRemembersItsSlotsPlaceForTheKitBag) {
    const Deku2D::Vector2 slotAt = slot->GetPosition();
    PointAtOption();
    Click();
    Game::Building* fisher = Built();
    ASSERT_NE(fisher, nullptr);
    ASSERT_TRUE(fisher->slotPosition_.has_value());
    EXPECT_FLOAT_EQ(fisher->slotPosition_->x, slotAt.x);
    EXPECT_FLOAT_EQ(fisher->slotPosition_->y, slotAt.y);
    // An offset other than the one it was placed by: its position less it is not the slot's place.
    fisher->StartOffset = {40.0f, 24.0f};
    const Deku2D::Vector2 bagOffset = fisher->BagOffset;
    StartMode();
    Hover(fisher);
    ASSERT_TRUE(screen->hoverCanDemolish_);
    Click();
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    Game::GridObject* bag = screen->autoPickups_.front();
    EXPECT_FLOAT_EQ(bag->GetPosition().x, slotAt.x + bagOffset.x);
    EXPECT_FLOAT_EQ(bag->GetPosition().y, slotAt.y + bagOffset.y);
}

TEST_F(BuildOnSlot, ABlownUpFishersSlotComesBackWhenTheBagsCollectorGoesHome) {
    PointAtOption();
    Click();
    Game::Building* fisher = Built();
    ASSERT_NE(fisher, nullptr);
    StartMode();
    Hover(fisher);
    ASSERT_TRUE(screen->hoverCanDemolish_);
    Click();
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    EXPECT_EQ(screen->autoPickups_.front()->UniqueName, "Slot_1");
    Game::GridObject* ruin = screen->slotRestoreTargets_["Slot_1"];
    ASSERT_NE(ruin, nullptr);
    EXPECT_EQ(ruin->UniqueName, "Slot_1");
    EXPECT_TRUE(ruin->HasState("MADE"));
    EXPECT_EQ(SlotNamed("Slot_1"), nullptr);

    Game::Workman* collector = screen->SpawnWorker();
    collector->SetTargetName("Slot_1");
    screen->DispatchUnit(collector);
    ASSERT_TRUE(harness->StepUntil([&] { return SlotNamed("Slot_1") != nullptr; }, 120, "the slot's return"));
    EXPECT_EQ(SlotNamed("Slot_1")->VariantsOfBuilding, "Fisher:2");
    EXPECT_EQ(screen->slotChooseBox_->GetOwner("Slot_1"), SlotNamed("Slot_1"));
}

}  // namespace
