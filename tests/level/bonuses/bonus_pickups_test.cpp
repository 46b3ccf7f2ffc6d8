// The bonuses in effect on the easy level: an endless one, two that end in the same step, and
// the producer that resumes once its product's bonus is over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/grid/objects/building.h"
#include "tests/level/easy_level.h"

namespace {

// Puts bonus records straight into the screen's list and then drives UpdateBonusPickups or
// OnBonusPickupDone by hand, so the elapsed times are exact. The list owns the records, while each
// record only points to its bonus, a child of the grid. An ended bonus therefore shows in two
// places: its record leaves the list and its object leaves the grid.
class BonusPickups : public test::EasyLevelTest {
protected:
    Game::GridObject* AddPickup(const std::string& name, float duration) {
        auto* bonus = new Game::GridObject;
        bonus->TemplateName = "Bonus";
        bonus->SetUniqueName(name);
        screen->grid_->AddChild(bonus);
        auto pickup = std::make_unique<GameScreen::BonusPickup>();
        pickup->callback = [this](GameScreen::BonusPickup* done) { screen->OnBonusPickupDone(done); };
        pickup->bonus = bonus;
        pickup->duration = duration;
        screen->bonusPickups_.push_back(std::move(pickup));
        return bonus;
    }
};

TEST_F(BonusPickups, ABonusWithoutDurationStaysInEffectForEver) {
    Game::GridObject* endless = AddPickup("Endless", 0.0f);
    // Runs 100 seconds in all; a duration of 0 means no end, and such a record does not even count
    // its time.
    for (int i = 0; i < 100; ++i) screen->UpdateBonusPickups(1.0f);
    ASSERT_EQ(screen->bonusPickups_.size(), 1u);
    EXPECT_EQ(screen->bonusPickups_[0]->elapsed, 0.0f);
    EXPECT_EQ(endless->GetParent(), screen->grid_);
}

TEST_F(BonusPickups, TwoBonusesEndingInOneStepBothEndOnceAndTheirProducerResumes) {
    Game::GridObject* first = AddPickup("First", 1.0f);
    AddPickup("Second", 1.1f);
    Game::GridObject* lasting = AddPickup("Lasting", 5.0f);
    auto* farm = static_cast<Game::Building*>(harness->Find("Farm_1"));
    ASSERT_NE(farm, nullptr);
    farm->timeoutPaused_ = true;
    screen->productions_.push_back({farm, first});
    // Counted after all three bonuses were added, so the two that end make it children - 2.
    const int children = screen->grid_->GetChildCount();

    screen->UpdateBonusPickups(0.6f);
    EXPECT_EQ(screen->bonusPickups_.size(), 3u);
    // Elapsed goes from 0.6 to 1.2, past both 1.0 and 1.1, so two records leave the list during a
    // single update.
    screen->UpdateBonusPickups(0.6f);
    ASSERT_EQ(screen->bonusPickups_.size(), 1u);
    EXPECT_EQ(screen->bonusPickups_[0]->bonus, lasting);
    EXPECT_EQ(screen->grid_->GetChildCount(), children - 2);
    EXPECT_FALSE(farm->timeoutPaused_);
    EXPECT_TRUE(screen->productions_.empty());
    // Two steps of 0.6: the removal of the records before it neither skips the lasting one nor
    // counts its time twice.
    EXPECT_FLOAT_EQ(screen->bonusPickups_[0]->elapsed, 1.2f);
}

TEST_F(BonusPickups, ARecordNoLongerListedEndsNothing) {
    Game::GridObject* bonus = AddPickup("Gone", 1.0f);
    // The stray points to the same bonus as the listed record, so ending must go by the record
    // itself and not by its bonus.
    GameScreen::BonusPickup stray;
    stray.bonus = bonus;
    screen->OnBonusPickupDone(&stray);
    EXPECT_EQ(screen->bonusPickups_.size(), 1u);
    EXPECT_EQ(bonus->GetParent(), screen->grid_);
}

}  // namespace
