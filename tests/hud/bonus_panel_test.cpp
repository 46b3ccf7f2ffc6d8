// The HUD's bonus panel: mana against the bonuses' costs, a click that spends all of it, runs
// with their covers, producers added and removed while a bonus runs or not, and the clock
// bonus's flight into the snowflake with the frost that thaws at two thirds of its run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "src/engine/distortion_mesh.h"
#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/random.h"
#include "tests/hud/hud_screen.h"
#include "tests/support/tutorial_events.h"

namespace {

using test::HudScreenTest;

// The values index the HUD's bonusSlots_ and bonusStock_ and are what pendingRemovals_ holds. A
// new order here must follow the HUD's own: the tests expect "Bonus0" as the name of the Boots
// button and {0, 2, 0, 0} for two Axes in stock.
enum Slot { kBoots = 0, kAxe = 1, kHammer = 2, kBag = 3 };

class BonusPanel : public HudScreenTest {
protected:
    // Mana fills in 60 s; Bag costs 15, Boots 30, Axe 45 and Hammer 60 seconds of it.
    std::unique_ptr<Game::HUD> Panel(float fillTime = 60.0f) {
        Game::BonusLevelSettings settings;
        // A cost is the bonus's share of this time: 0.25 of 60 s makes 15 for the Bag, and 0.25 of
        // 4 s makes 1.
        settings.TotalManaFillTime = fillTime;
        settings.BagBonusTimeRequirement = 0.25f;
        settings.BootsBonusTimeRequirement = 0.5f;
        settings.AxeBonusTimeRequirement = 0.75f;
        settings.HammerBonusTimeRequirement = 1.0f;
        auto hud = std::make_unique<Game::HUD>(1);
        hud->Build(settings);
        // Both handlers capture the fixture, so the HUD must not outlive it; the tests keep it as
        // a local.
        hud->onBonusStart_ = [this](Game::GridObject* icon) { started.push_back(icon->Name); };
        hud->onBonusEnd_ = [this](Game::GridObject* icon) {
            // An end may be reported without an icon; the "-" keeps it countable.
            ended.push_back(icon != nullptr ? icon->Name : "-");
        };
        return hud;
    }
    // Steps of one second, not one long update: availability, the end of a run and the thaw are
    // checked second by second. Whole seconds also add up exactly in a float, so the tests can
    // compare mana with ==.
    static void Run(Game::HUD& hud, int seconds) {
        for (int i = 0; i < seconds; ++i) hud.OnUpdate(1.0f);
    }
    // Calls the click handler directly, without the mouse. The slot needs a button, which the Bag
    // lacks when its cost is 1.
    static void Click(Game::HUD& hud, int slot) { hud.OnBonusClick(hud.bonusSlots_[slot].button); }
    static bool Shown(const Game::HUD& hud, int slot) { return hud.bonusSlots_[slot].icon->IsVisible(); }
    // The y of the mesh's top row: it moves down from 0 towards 37 as the run goes on, and at 37
    // nothing of the cover is left.
    static float CoverTop(const Game::HUD::BonusSlot& slot) {
        return slot.overlay->GetVertex(0, 0).position->y;
    }

    std::vector<std::string> started, ended;
};

TEST_F(BonusPanel, AnIconStandsWhereTheBarHoldsItsCostAndIsAvailableOnceTheManaReachesIt) {
    const auto hud = Panel();
    const Game::HUD::BonusSlot& boots = hud->bonusSlots_[kBoots];
    const float width = hud->bonusBarFill_->GetSprite().GetCurrentFrame().Width;
    EXPECT_FLOAT_EQ(boots.cost, 30.0f);
    // The bar's width stands for the full 60 seconds, so a cost of 30 lies at half of it.
    EXPECT_FLOAT_EQ(boots.icon->GetPosition().x, hud->bonusBarFill_->GetPosition().x + width / 2.0f);
    EXPECT_FLOAT_EQ(boots.icon->GetPosition().y, hud->bonusBarFill_->GetPosition().y);
    ASSERT_NE(boots.button, nullptr);
    EXPECT_EQ(boots.button->GetUniqueName(), "Bonus0");
    EXPECT_EQ(boots.button->GetParent(), boots.icon);
    EXPECT_FALSE(Shown(*hud, kBoots));

    Run(*hud, 5);
    EXPECT_EQ(hud->mana_, 0.0f) << "no mana while no bonus icon is shown";
    EXPECT_FALSE(hud->bonusBarFill_->IsVisible());
    hud->AddBonusButton("Boots", 15.0f);
    EXPECT_TRUE(Shown(*hud, kBoots));
    EXPECT_TRUE(boots.icon->HasState("UNAVAILABLE"));
    // The log starts just before the 30 seconds that follow, so it holds the events of those
    // updates: the Bag's at 15 and the Boots' at 30. Axe and Hammer, at 45 and 60, are still out
    // of reach.
    test::TutorialEventLog tutorial;
    std::vector<TutorialEvent>& events = tutorial.events;
    // One second short of the cost of 30, so that the next update alone makes the difference.
    Run(*hud, 29);
    EXPECT_TRUE(hud->bonusBarFill_->IsVisible());
    EXPECT_FALSE(boots.available);
    Run(*hud, 1);
    EXPECT_TRUE(boots.available);
    EXPECT_TRUE(boots.icon->HasState("AVAILABLE"));
    // The hidden Bag's slot became available at 15 seconds too.
    ASSERT_EQ(events.size(), 2u);
    for (const TutorialEvent& event : events) EXPECT_EQ(event.name, "OnBonusAvailable");
    // Lays the bar out for the present mana before its vertices are read: 30 of 60 puts the right
    // edge at half the width and half the texture.
    hud->UpdateManaBar();
    EXPECT_FLOAT_EQ(hud->bonusBarFill_->GetVertex(1, 0).position->x, width / 2.0f);
    EXPECT_FLOAT_EQ(hud->bonusBarFill_->GetVertex(1, 1).texCoord->x, 0.5f);
    Run(*hud, 100);
    EXPECT_EQ(hud->mana_, 60.0f) << "mana stops at the fill time";
}

TEST_F(BonusPanel, AClickSpendsAllManaAndTheRunCountsDownUnderItsCover) {
    const auto hud = Panel();
    hud->AddBonusButton("Boots", 10.0f);
    hud->AddBonusButton("Bag", 20.0f);
    // Enough for both: the Bag needs 15 and the Boots exactly 30.
    Run(*hud, 30);
    Game::HUD::BonusSlot& boots = hud->bonusSlots_[kBoots];
    Game::HUD::BonusSlot& bag = hud->bonusSlots_[kBag];
    ASSERT_TRUE(boots.available && bag.available);
    Click(*hud, kBoots);
    EXPECT_EQ(started, std::vector<std::string>{"Boots"});
    EXPECT_EQ(hud->mana_, 0.0f);
    EXPECT_TRUE(boots.active);
    EXPECT_TRUE(boots.overlay->IsVisible());
    Click(*hud, kBoots);
    EXPECT_EQ(started.size(), 1u) << "a running bonus does not start again";
    // After the click the mana was 0, and one second brings at most 1, far below the Bag's 15. The
    // Bag's state is read only after this update.
    Run(*hud, 1);
    EXPECT_FALSE(bag.available) << "the other bonus lost its mana";
    EXPECT_TRUE(bag.icon->HasState("UNAVAILABLE"));
    EXPECT_TRUE(boots.icon->HasState("AVAILABLE_ACTIVE"));
    Click(*hud, kBag);
    EXPECT_EQ(started.size(), 1u);
    // The fifth update of the run. The cover is laid out from the time elapsed before the step is
    // added, so it shows 4 of 10 seconds: 37 * 0.4 = 14.8.
    Run(*hud, 4);
    // The cover's top row stood at 4 of 10 seconds during the last update.
    EXPECT_FLOAT_EQ(CoverTop(boots), 37.0f * 0.4f);
    EXPECT_FLOAT_EQ(boots.overlay->GetVertex(1, 0).texCoord->y, 0.4f);
    // Nine seconds in all, the last moment at which the run must still be going.
    Run(*hud, 4);
    EXPECT_TRUE(ended.empty());
    Run(*hud, 1);
    EXPECT_EQ(ended, std::vector<std::string>{"Boots"}) << "ten seconds after the click";
    EXPECT_FALSE(boots.active);
    EXPECT_EQ(boots.elapsed, 0.0f);
    EXPECT_TRUE(boots.icon->HasState("UNAVAILABLE"));
}

TEST_F(BonusPanel, ARemovalWaitsForTheRunningBonusAndAProducerAddedMeanwhileKeepsTheIcon) {
    // The same story with and without a second producer; only the end differs.
    for (bool addedAgain : {false, true}) {
        const auto hud = Panel();
        hud->AddBonusButton("Bag", 5.0f);
        Run(*hud, 15);
        Click(*hud, kBag);
        hud->RemoveBonus("Bag");
        // The removal is queued because the Bag is running; the icon stays until the run is over.
        EXPECT_EQ(hud->pendingRemovals_, std::vector<int>{kBag});
        if (addedAgain) hud->AddBonusButton("Bag", 5.0f);
        Run(*hud, 3);
        EXPECT_TRUE(Shown(*hud, kBag)) << "the run goes on";
        // Six updates in all, one past the run of 5 seconds, so the queued removal has been
        // carried out.
        Run(*hud, 3);
        EXPECT_TRUE(hud->pendingRemovals_.empty());
        EXPECT_EQ(Shown(*hud, kBag), addedAgain);
        // Comparing the two truths checks both ways: mana is 0 when the icon went, and above 0
        // when it stayed.
        EXPECT_EQ(hud->mana_ == 0.0f, !addedAgain) << "the last icon takes the mana with it";
    }
}

TEST_F(BonusPanel, OneOfTwoProducersBlownUpWhileNoBonusRunsHidesTheIconUntilTheNextAdd) {
    const auto hud = Panel();
    hud->AddBonusButton("Axe", 15.0f);
    hud->AddBonusButton("Axe", 15.0f);
    // Gives the bar some mana, so that the 0 after the removal means it was taken away.
    Run(*hud, 10);
    hud->RemoveBonus("Axe");
    // Without a run the removal acts at once and hides the icon, though one producer is still in
    // stock. Axe was the only icon shown, so the mana goes too.
    EXPECT_FALSE(Shown(*hud, kAxe));
    EXPECT_EQ(hud->bonusStock_[kAxe], 1);
    EXPECT_EQ(hud->mana_, 0.0f);
    hud->AddBonusButton("Axe", 15.0f);
    EXPECT_TRUE(Shown(*hud, kAxe));
    // A kind that no slot has changes nothing.
    hud->AddBonusButton("Kite", 15.0f);
    hud->RemoveBonus("Kite");
    EXPECT_EQ(hud->bonusStock_, (std::array<int, 4>{0, 2, 0, 0}));
}

TEST_F(BonusPanel, RemovalsOfProducersThatNeverAddedAButtonKeepTheStockAtZero) {
    const auto hud = Panel();
    // Were the stock to fall to -2 here, the add below would bring it to -1 instead of 1.
    hud->RemoveBonus("Bag");
    hud->RemoveBonus("Bag");
    EXPECT_EQ(hud->bonusStock_[kBag], 0);
    hud->AddBonusButton("Bag", 5.0f);
    Run(*hud, 15);
    Click(*hud, kBag);
    hud->RemoveBonus("Bag");
    Run(*hud, 6);
    EXPECT_FALSE(Shown(*hud, kBag)) << "no producer is left when the run ends";
}

TEST_F(BonusPanel, ACostOfExactlyOneHasNoButtonButIsUpdated) {
    // A fill time of 4 makes the Bag cost 1 and the Boots 2, so only the Bag meets the special
    // case.
    const auto hud = Panel(4.0f);
    const Game::HUD::BonusSlot& bag = hud->bonusSlots_[kBag];
    EXPECT_FLOAT_EQ(bag.cost, 1.0f);
    EXPECT_EQ(bag.button, nullptr);
    EXPECT_NE(hud->bonusSlots_[kBoots].button, nullptr);
    hud->AddBonusButton("Bag", 5.0f);
    // Mana 1 against cost 1: reaching the cost is enough, it need not be exceeded.
    Run(*hud, 1);
    EXPECT_TRUE(bag.available);
}

TEST_F(BonusPanel, BetweenRunsTheOtherCoversAreWithdrawn) {
    const auto hud = Panel();
    hud->AddBonusButton("Bag", 20.0f);
    hud->AddBonusButton("Boots", 20.0f);
    Run(*hud, 30);
    Click(*hud, kBag);
    // The Boots do not run, so their cover has its top row at the bottom, 37, with no height left.
    EXPECT_FLOAT_EQ(CoverTop(hud->bonusSlots_[kBoots]), 37.0f);
    EXPECT_FLOAT_EQ(hud->bonusSlots_[kBoots].overlay->GetVertex(0, 0).texCoord->y, 1.0f);
}

TEST_F(BonusPanel, TheHoverTitleTellsWhetherTheBonusCanStartOrRuns) {
    const auto hud = Panel();
    Game::HUD::BonusSlot& boots = hud->bonusSlots_[kBoots];
    struct Case {
        bool available, active;
        const char* key;
    };
    // All four combinations: an available bonus reads as available even while it runs, and only an
    // unavailable one is told apart by whether it runs.
    const Case cases[] = {{true, false, "BONUS_AVAILABLE"},
                          {true, true, "BONUS_AVAILABLE"},
                          {false, true, "BONUS_CURRENT"},
                          {false, false, "BONUS_UNAVAILABLE"}};
    for (const Case& c : cases) {
        // Set by hand, with no update before the hover that could work them out anew from the
        // mana.
        boots.available = c.available;
        boots.active = c.active;
        hud->OnBonusHoverEnter(boots.button);
        EXPECT_EQ(hud->hudTooltip_->GetTitle(), Localize(c.key)) << c.key;
        // If a missing text came back as its key, the comparison above would hold for two missing
        // texts; this rules that out.
        EXPECT_NE(Localize(c.key), c.key) << "the dictionary has the text";
    }
}

// The icons of a prefab where Boots has no "BigIcon" and Axe's big icon stands alone in its
// frame; the sample prefab comes back afterwards.
class OddBonusPrefab : public BonusPanel {
protected:
    // The original text is read before the file is overwritten, and the cache is cleared last, so
    // that the next HUD loads the odd prefab and not one parsed earlier.
    void SetUp() override {
        BonusPanel::SetUp();
        std::ifstream in(kPath);
        std::stringstream text;
        text << in.rdbuf();
        original_ = text.str();
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before anything loads it.
        std::ofstream(kPath) << R"({"@type": "Actor", "Name": "BonusStuff", "Children": [
            {"@type": "GridObject", "Name": "Boots", "Children": [{"@type": "TransformActor", "Name": "Visual"}]},
            {"@type": "GridObject", "Name": "Axe", "Children": [{"@type": "TransformActor", "Name": "Visual",
              "Children": [{"@type": "TransformActor", "Name": "Frame",
                "Children": [{"@type": "SpriteActor", "Name": "BigIcon", "SpriteId": "IMG_BIG_ICON"}]}]}]},
            {"@type": "GridObject", "Name": "Hammer"}, {"@type": "GridObject", "Name": "Bag"}]})";
        Engine::Utils::ClearActorCache();
    }
    // Runs after a failed assertion as well. The file is restored before the cache is cleared, so
    // that later tests load the sample prefab again.
    void TearDown() override {
        std::ofstream(kPath) << original_;
        Engine::Utils::ClearActorCache();
        BonusPanel::TearDown();
    }

    // Relative, so the tests must run from the directory that holds "res".
    static constexpr const char* kPath = "res/json/interface/templates/bonusstuff.json";
    std::string original_;
};

TEST_F(OddBonusPrefab, AnIconWithoutABigIconRunsWithoutACoverAndALoneBigIconGetsItsCoverAfterIt) {
    const auto hud = Panel();
    const Game::HUD::BonusSlot& boots = hud->bonusSlots_[kBoots];
    EXPECT_EQ(boots.overlay, nullptr);
    hud->AddBonusButton("Boots", 5.0f);
    Run(*hud, 30);
    Click(*hud, kBoots);
    // Each update of the run meets a slot whose overlay is null; the run of 5 seconds must still
    // end.
    Run(*hud, 6);
    EXPECT_EQ(ended, std::vector<std::string>{"Boots"});

    const Game::HUD::BonusSlot& axe = hud->bonusSlots_[kAxe];
    ASSERT_NE(axe.overlay, nullptr);
    Engine::Actor* frame = axe.icon->FindChild("Frame", true);
    // The big icon is the frame's only child, at 0, so the cover must be inserted at 1.
    EXPECT_EQ(frame->IndexOf(axe.overlay), 1);
}

TEST_F(BonusPanel, TheClockFliesThroughTwoRandomPointsAndItsFrostThawsFromTwoThirdsOfTheRun) {
    // The level screen's own bonus start and end.
    Game::HUD& hud = Hud();
    Game::GridObject* clock = AddObject("Clock_1");
    clock->SetName("Clock");
    clock->Position = {400.0f, 500.0f};
    Draw();
    // Taken before the flight, which hangs the clock under the HUD's root and so changes what its
    // position is relative to.
    const Deku2D::Vector2 world = clock->GetRenderState().Position;
    const Deku2D::Vector2 rootWorld = hud.GetRoot()->GetRenderState().Position;

    Engine::Utils::SetRandomState(1234u);
    hud.FlyBonusIcon(3.0f, 15.0f, clock);
    EXPECT_EQ(clock->GetParent(), hud.GetRoot());
    // The start of the flight in the root's coordinates, those of the clock once it is the root's
    // child.
    const Deku2D::Vector2 from = {world.x - rootWorld.x, world.y - rootWorld.y};
    const Deku2D::Vector2 to = hud.snowflakeTop_->GetPosition();
    // The same seed replays the flight's random numbers. This holds only while FlyBonusIcon draws
    // its two x values first, in this order and from this range.
    Engine::Utils::SetRandomState(1234u);
    const float x1 = Engine::Utils::RandomFloat(std::min(from.x, to.x), std::max(from.x, to.x));
    const float x2 = Engine::Utils::RandomFloat(std::min(from.x, to.x), std::max(from.x, to.x));
    EXPECT_NE(x1, x2);
    EXPECT_FALSE(hud.clockSlot_.available);
    clock->Update(1.0f);
    EXPECT_FLOAT_EQ(clock->GetPosition().x, x1);
    // The flight of 3 seconds has a point at each second. With the start 300 below the snowflake,
    // the clock is 100 below it after one second and 200 after two.
    EXPECT_FLOAT_EQ(clock->GetPosition().y, to.y + (from.y - to.y) / 3.0f);
    clock->Update(1.0f);
    EXPECT_FLOAT_EQ(clock->GetPosition().x, x2);
    EXPECT_FLOAT_EQ(clock->GetPosition().y, to.y + (from.y - to.y) * 2.0f / 3.0f);
    EXPECT_FALSE(screen->clockFrozen_);
    // The third second ends the flight, and only the arrival starts the bonus.
    clock->Update(1.0f);
    EXPECT_TRUE(screen->clockFrozen_);
    EXPECT_TRUE(hud.clockSlot_.active);
    EXPECT_EQ(hud.timeBarFill_->GetSpriteFrame(), 3) << "the level screen's start froze the bar";
    hud.GetRoot()->Update(0.5f);  // the arrival's fades end

    // Counted once the fades are over; the thaw then shows as one more child.
    const int frostAnimators = hud.timeFrost_->GetChildCount();
    Run(hud, 9);
    EXPECT_EQ(hud.timeFrost_->GetChildCount(), frostAnimators) << "no thaw before two thirds";
    // Nine updates lay the mesh out for 8 seconds, one step behind like the covers: 36 * 8 / 15 =
    // 19.2.
    EXPECT_FLOAT_EQ(hud.snowflakeMesh_->GetVertex(0, 0).position->y, 36.0f * 8.0f / 15.0f);
    Run(hud, 1);
    EXPECT_EQ(hud.timeFrost_->GetChildCount(), frostAnimators + 1) << "the thaw starts at 10 of 15 seconds";
    // The thaw takes the 5 seconds left of the 15, so at exactly 5 the snowflake still shows and
    // the next update hides it.
    hud.GetRoot()->Update(5.0f);
    EXPECT_TRUE(hud.snowflakeTop_->IsVisible());
    hud.GetRoot()->Update(1.0f);
    EXPECT_FALSE(hud.snowflakeTop_->IsVisible()) << "the frost is gone at the run's end";
    EXPECT_FALSE(hud.snowflakeMesh_->IsVisible());
    // Fourteen seconds of the run; the fifteenth, below, ends it and unfreezes the clock.
    Run(hud, 4);
    EXPECT_TRUE(screen->clockFrozen_);
    Run(hud, 1);
    EXPECT_FALSE(screen->clockFrozen_);
    EXPECT_FALSE(hud.frozen_);
    EXPECT_EQ(hud.timeBarFill_->GetSpriteFrame(), 0);
}

TEST_F(BonusPanel, FlyingNoClockIsFatal) {
    // The statement runs in a child process, so the abort does not end the test run; the pattern
    // must match what it prints to stderr.
    EXPECT_DEATH(Hud().FlyBonusIcon(1.0f, 1.0f, nullptr), "b.icon != nullptr");
}

}  // namespace
