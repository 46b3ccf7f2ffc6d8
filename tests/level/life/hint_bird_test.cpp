// The hint bird on the easy level (level number 0, Farm limit 3, no mail of its own): which
// buildings bring an offer, what a landing raises in the profile, and one visit to a mail
// the test puts on the map.
#include <gtest/gtest.h>

#include "src/engine/localize.h"
#include "src/engine/sound_actor.h"
#include "src/engine/text_actor.h"
#include "src/grid/bird.h"
#include "src/grid/objects/camp.h"
#include "src/widgets/tooltip.h"
#include "tests/level/easy_level.h"

namespace {

using HintBird = test::EasyLevelTest;

// The farm's index among the building kinds, used as the second argument of Unlocked. The screen
// knows the same kind by the name "Farm", so index and name must go on meaning one building.
constexpr int kFarm = 2;

TEST_F(HintBird, ABuildingAtItsUnlockedLevelAndBelowTheLimitBringsTheNextLevel) {
    auto* farm = Find<Game::Building>("Farm_1");
    ASSERT_NE(farm, nullptr);
    struct Case {
        unsigned level;
        int unlocked;
        bool offered;
    };
    // The farm may go up to level 3 here. At level 2 with 2 unlocked, level 3 is offered; with 3
    // unlocked the next level is already open, as it is for level 1 with 2 unlocked; level 3
    // stands at the limit.
    const Case cases[] = {{2, 2, true}, {2, 3, false}, {1, 2, false}, {3, 3, false}};
    for (const Case& c : cases) {
        // The start of the level has already recorded the offer of level 2, which would spoil the
        // count of every case.
        screen->birdOffers_.clear();
        farm->Level = c.level;
        Unlocked(0, kFarm) = c.unlocked;
        screen->OfferBirdUpgrade(farm);
        EXPECT_EQ(screen->birdOffers_.contains({"Farm", c.level + 1}), c.offered)
            << "level " << c.level << ", unlocked " << c.unlocked;
        // The size catches an offer recorded under some other name or level.
        EXPECT_EQ(screen->birdOffers_.size(), c.offered ? 1u : 0u);
    }
    // Not one of the ten kinds.
    screen->birdOffers_.clear();
    // A building of a foreign kind is passed over quietly here, while ApplyBirdUpgrade dies on the
    // same name in the next test.
    screen->OfferBirdUpgrade(Find<Game::Building>("Tavern_1"));
    EXPECT_TRUE(screen->birdOffers_.empty());
}

TEST_F(HintBird, NoBuildingOrAKindThatIsNoneOfTheTenIsFatal) {
    // Each statement dies in a child process, so the screen of this test lives on for the second
    // check. The strings are matched against the death message, so rewording either condition in
    // the screen breaks this test.
    EXPECT_DEATH(screen->OfferBirdUpgrade(nullptr), "building != nullptr");
    EXPECT_DEATH(screen->ApplyBirdUpgrade("Tavern"), "buildingIndex != -1");
}

TEST_F(HintBird, WithoutMailAnOfferIsRecordedAndNoBirdComes) {
    // The level start offered the farm's next level.
    EXPECT_TRUE(screen->birdOffers_.contains({"Farm", 2}));
    // Set by hand, so that the level runs without its briefing being pressed away.
    screen->state_ = GameScreen::Playing;
    harness->Step(30);
    EXPECT_EQ(screen->bird_->GetState(), Game::Bird::kGone);
    EXPECT_FALSE(screen->bird_->GetActor()->IsVisible());
}

TEST_F(HintBird, AnUpgradeRaisesTheProfileFromTheCurrentLevelOn) {
    // At the level's limit everywhere, so asking for the unlocked level raises nothing itself.
    for (int level = 0; level < LEVEL_COUNT; ++level) Unlocked(level, kFarm) = 3;
    // The level played divides the profile: levels 0 to 4 keep 3, level 5 and those after it rise
    // to 4.
    GameScreen::levelNumber_ = 5;
    // Both are made unselectable first, so the true found afterwards can only come from the
    // upgrade.
    screen->camp_->SetSelectable(false);
    Find<Game::Building>("Farm_1")->SetSelectable(false);
    screen->ApplyBirdUpgrade("Farm");
    for (int level = 0; level < LEVEL_COUNT; ++level)
        EXPECT_EQ(Unlocked(level, kFarm), level >= 5 ? 4 : 3) << level;
    EXPECT_TRUE(screen->camp_->Selectable);
    EXPECT_TRUE(Find<Game::Building>("Farm_1")->Selectable);
    EXPECT_TRUE(screen->upgradedPastLimit_.empty());
}

TEST_F(HintBird, WithBothDebugSwitchesAnUpgradeOnlyFlagsTheKind) {
    CheatsEnabled = true;
    MapAllLevelsOpen = true;
    GameScreen::levelNumber_ = 5;
    // A second landing shows that nothing adds up: the map still holds the one flag, and the
    // unlocked levels keep the 1 of a new profile.
    for (int landing = 0; landing < 2; ++landing) {
        screen->ApplyBirdUpgrade("Farm");
        EXPECT_EQ(screen->upgradedPastLimit_, (std::map<std::string, bool>{{"Farm", true}}));
        for (int level = 0; level < LEVEL_COUNT; ++level) EXPECT_EQ(Unlocked(level, kFarm), 1);
    }
}

TEST_F(HintBird, ABirdPerchedOnTheMailAppliesItsOfferOnceAndLeavesAfterFiveSeconds) {
    auto* mail = new Game::GridObject;
    mail->SetUniqueName("Mail_1");
    mail->SetPosition({300.0f, 300.0f});
    auto* birdSound = new Engine::SoundActor;
    birdSound->SetName("BirdSound");
    mail->AddChild(birdSound);
    screen->grid_->AddChild(mail);
    // The level was loaded without a mail, so the screen is told of this one. That must happen
    // before the offer is made, since an offer without a mail is only recorded and brings no bird.
    screen->mail_ = mail;
    auto* farm = Find<Game::Building>("Farm_1");
    farm->Level = 2;
    Unlocked(0, kFarm) = 2;
    screen->OfferBirdUpgrade(farm);
    EXPECT_EQ(screen->bird_->GetOffer(), std::make_pair(std::string("Farm"), 3));
    screen->state_ = GameScreen::Playing;

    const int refreshesBefore = screen->buildingIconRefreshes_;
    // The wait ends on the first perched frame, before the offer is applied, so the checks below
    // see the landing by itself.
    ASSERT_TRUE(harness->StepUntil([&] { return screen->bird_->GetState() == Game::Bird::kPerched; }, 3000,
                                   "the landing"));
    const int landed = harness->Steps();
    // The landing: the mail's sound, the house marked, the offer beside it.
    EXPECT_TRUE(birdSound->IsPlaying());
    EXPECT_EQ(screen->birdTarget_, farm);
    EXPECT_NE(farm->GetState().find("|Upgradable"), std::string::npos) << farm->GetState();
    Game::Tooltip& tooltip = *screen->hintTooltip_;
    EXPECT_EQ(tooltip.GetStyle(), 2);
    EXPECT_EQ(tooltip.GetRowCount(), 2);
    std::vector<std::string> rows;
    for (Engine::Actor* item : tooltip.GetItems()) {
        if (auto* text = mflect::object_as<Engine::TextActor>(item)) {
            rows.push_back(text->GetText());
            // Checked for each text item, so no row may keep another colour.
            EXPECT_EQ(text->Color, Engine::Color::FromArgb(0xFF3A1000));
        }
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Upgrade available: " + Localize(farm->Caption), "up to level 3"}));
    EXPECT_EQ(tooltip.GetFadeState(), Game::Tooltip::kFadingIn);
    EXPECT_TRUE(tooltip.IsVisible());

    // The next frame applies the offer, once.
    harness->Step();
    // Disarmed, the perched bird cannot apply its offer again; the 60 frames below would otherwise
    // go on raising the farm.
    EXPECT_FALSE(screen->birdArmed_);
    EXPECT_EQ(Unlocked(0, kFarm), 3);
    // Each level rises by one from its own value: the level played from the 2 set above to 3,
    // level 40 from the 1 of a new profile to 2.
    EXPECT_EQ(Unlocked(40, kFarm), 2);
    EXPECT_GT(screen->buildingIconRefreshes_, refreshesBefore);
    harness->Step(60);
    EXPECT_EQ(Unlocked(0, kFarm), 3);
    EXPECT_EQ(screen->bird_->GetState(), Game::Bird::kPerched);

    // After five seconds perched it leaves, the offer fades and the bird is armed again.
    ASSERT_TRUE(harness->StepUntil([&] { return screen->bird_->GetState() != Game::Bird::kPerched; }, 300,
                                   "the departure"));
    // Five seconds are 300 frames counted from the landing. 61 of them had passed before the wait,
    // which allows 300 more, so a bird that stays much too long fails as well.
    EXPECT_GE(harness->Steps() - landed, 5 * 60);
    EXPECT_EQ(screen->bird_->GetState(), Game::Bird::kFlyingAway);
    EXPECT_FALSE(birdSound->IsPlaying());
    EXPECT_EQ(tooltip.GetFadeState(), Game::Tooltip::kFadingOut);
    EXPECT_TRUE(screen->birdArmed_);
    // Back at zero, so the next visit gets its full five seconds.
    EXPECT_EQ(screen->birdPerchClock_, 0.0f);
}

}  // namespace
