// Clicks on the easy level's houses: an upgrade goes through the confirmed pass, the ready
// tavern hires at once, and the market trades only when a worker sets out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "src/level/buildings/building_kinds.h"
#include "tests/level/orders_level.h"

namespace {

using test::OrdersTest;

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class HouseClick : public OrdersTest {};

// The farm stands at level 1. Unlocked up to 2 it may rise, and then a free worker decides between
// an order and a refusal; unlocked up to 1 the click sends nobody and writes nothing.
TEST_F(HouseClick, AnUpgradeGoesWhenItIsAllowedAffordableAndAWorkerIsFree) {
    struct Case {
        const char* what;
        int unlocked;
        bool workerFree;
        bool sent;
        bool refusal;
    };
    const Case cases[] = {
        {"allowed", 2, true, true, false},
        {"no worker free", 2, false, false, true},
        {"at the unlocked level", 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Unlocked(0, Game::BuildingKindFromName("Farm")) = c.unlocked;
        auto* farm = Find<Game::Building>("Farm_1");
        ASSERT_NE(farm, nullptr);
        ASSERT_EQ(farm->Level, 1u);
        const Game::GameResources price = farm->GetResources("Requires");
        ASSERT_TRUE(price.AnyPositive());
        // A full stock keeps the price from being the reason why no worker goes.
        Stock() = screen->GetStorageLimits();
        if (!c.workerFree) NoFreeWorker();
        Hover(farm);
        // Only what the click writes.
        screen->hoverTooltip_->Clear();
        Click();
        // Holds in all three cases: even a missing worker is reported through the tooltip and not
        // through this flag. The check sound likewise plays each time, while the upgrade sound
        // goes with an order sent.
        EXPECT_FALSE(screen->clickRefused_);
        EXPECT_TRUE(Played("res/sounds/m_check.ogg"));
        EXPECT_EQ(WorkersHeadingFor(farm), c.sent ? 1 : 0);
        EXPECT_EQ(Played("res/sounds/b_upgrade_button.ogg"), c.sent);
        // An order sent ends with the hover built anew; otherwise only the click wrote.
        const std::vector<std::string> refusal = Localized({"TOOLTIP_NO_WORKER_FREE"});
        const std::vector<std::string> texts = TooltipTexts();
        // The rebuilt hover may hold any other texts, so the search only makes sure that the
        // refusal is not among them. Without an order the tooltip was empty before the click, so
        // its texts can be compared as a whole.
        if (c.sent)
            EXPECT_EQ(std::search(texts.begin(), texts.end(), refusal.begin(), refusal.end()), texts.end());
        else
            EXPECT_EQ(texts, c.refusal ? refusal : std::vector<std::string>{});
    }
}

TEST_F(HouseClick, TheReadyTavernHiresAtOnceAndNoWorkerWalksThere) {
    Game::GridObject* tavern = harness->Find("Tavern_1");
    ASSERT_EQ(screen->tavern_, tavern);
    // The tavern is made selectable and ready by hand, so the test needs no play to bring it
    // there.
    tavern->SetSelectable(true);
    screen->tavernReady_ = 1;
    Stock() = screen->GetStorageLimits();
    const Game::GameResources before = Stock();
    const size_t units = screen->units_.size();
    Hover(tavern);
    Click();
    EXPECT_TRUE(Played("res/sounds/exchange.ogg"));
    EXPECT_EQ(screen->tavernReady_, 0);
    EXPECT_EQ(Stock(), before - tavern->GetResources("Requires"));
    EXPECT_EQ(WorkersHeadingFor(tavern), 0);
    // One unit more while nobody heads for the tavern: the new unit is the hire itself, not a
    // worker sent to fetch it.
    EXPECT_EQ(screen->units_.size(), units + 1) << "the hired worker";
}

TEST_F(HouseClick, TheMarketScoresOnlyWhenAWorkerSetsOut) {
    Game::GridObject* market = harness->Find("Market_1");
    market->SetSelectable(true);
    Stock() = screen->GetStorageLimits();
    Stock().Money = 4;
    const int interaction = screen->gameSettings_.ScoreRulesSettings.MarketInteraction;
    // With a reward of zero the two halves of this test could not be told apart.
    ASSERT_GT(interaction, 0);
    Hover(market);
    Click();
    EXPECT_EQ(WorkersHeadingFor(market), 1);
    EXPECT_EQ(screen->score_, interaction);

    // The reload sets the score back to 0 and removes the worker sent above; the market must then
    // be looked up again, as its old pointer belongs to the closed level.
    TearDown();
    SetUp();
    market = harness->Find("Market_1");
    market->SetSelectable(true);
    Stock() = screen->GetStorageLimits();
    Stock().Money = 4;
    NoFreeWorker();
    Hover(market);
    Click();
    EXPECT_EQ(WorkersHeadingFor(market), 0);
    EXPECT_EQ(screen->score_, 0);
    EXPECT_EQ(TooltipTexts(), Localized({"TOOLTIP_NO_WORKER_FREE"}));
}

}  // namespace
