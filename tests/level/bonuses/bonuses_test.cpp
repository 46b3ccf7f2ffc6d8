// The bonuses on the level screen: Boots by the shoemaker's level, the bag amount on the HUD,
// the factors every worker gets while a bonus runs, the frozen clock, and the end of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

// Fills any settings record that has Ratio and Duration fields, whatever its type.
template <class Record>
void Set(Record& record, float ratio, float duration) {
    record.Ratio = ratio;
    record.Duration = duration;
}

// Gives the settings known numbers and the screen two workers, so that the tests can follow a
// bonus from its settings to the screen's factor, the workers and the HUD.
class Bonuses : public LevelScreenTest {
protected:
    void SetUp() override {
        LevelScreenTest::SetUp();
        Game::BonusSettings& bonus = screen->gameSettings_.BonusSettings;
        // The ratios and durations differ from level to level, so a value taken from the wrong
        // level shows up.
        Set(bonus.BootsLvl1, 1.5f, 15.0f);
        Set(bonus.BootsLvl2, 1.75f, 20.0f);
        Set(bonus.BootsLvl3, 2.0f, 25.0f);
        Set(bonus.AxeLvl1, 1.25f, 12.0f);
        Set(bonus.HammerLvl1, 1.4f, 14.0f);
        Set(bonus.Bag, 2.0f, 20.0f);
        Game::StorehouseRatios& ratios = screen->gameSettings_.StorehouseRatios;
        ratios.Lvl1 = 1.0f;
        ratios.Lvl2 = 1.5f;
        ratios.Lvl3 = 3.0f;
        // Each worker goes both into the grid and into units_, the list that Factors reads; with
        // two of them, a factor given to the first worker only would fail.
        for (int i = 0; i < 2; ++i) {
            Engine::Actor* actor = Engine::Utils::LoadActor("res/json/Levels/templates/Workman.json>0", true);
            auto* worker = mflect::object_as<Game::Workman>(actor);
            grid->AddChild(worker);
            screen->units_.push_back(worker);
        }
    }
    // The tests choose the kind of bonus solely through the name given here: "Boots" starts the
    // boots, while an unknown name such as "Kite" only scores.
    Game::GridObject* Bonus(const std::string& name) {
        Game::GridObject* bonus = AddObject(name + "Object");
        bonus->SetName(name);
        return bonus;
    }
    Game::Building* AddHouse(const std::string& reference, unsigned level) {
        Engine::Actor* actor = Engine::Utils::LoadActor("res/json/Levels/templates/" + reference, true);
        auto* house = mflect::object_as<Game::Building>(actor);
        // The level overrides whatever the template holds, and is set before the house joins the
        // grid.
        house->Level = level;
        grid->AddChild(house);
        return house;
    }
    // Takes a pointer to member, so one helper reads the running, chopping or building factor of
    // every worker in units_.
    std::vector<float> Factors(float Game::Workman::*factor) const {
        std::vector<float> values;
        for (Game::Workman* worker : screen->units_) values.push_back(worker->*factor);
        return values;
    }
};

TEST_F(Bonuses, BootsFollowTheFirstShoemakersHouseLevel) {
    EXPECT_EQ(screen->GetBootsRatio(), 1.5f) << "no shoemaker: level 1";
    EXPECT_EQ(screen->GetBootsDuration(), 15.0f);
    struct Case {
        unsigned level;
        float ratio, duration;
    };
    // Levels 1 to 3 give the values of SetUp. Levels outside that range, here 4 and 0, give a
    // ratio of 1 and 10 seconds, which are not among the settings.
    const Case cases[] = {
        {1, 1.5f, 15.0f}, {2, 1.75f, 20.0f}, {3, 2.0f, 25.0f}, {4, 1.0f, 10.0f}, {0, 1.0f, 10.0f}};
    for (const Case& c : cases) {
        Game::Building* first = AddHouse("ShoemakerHouse.json>Built", c.level);
        // A later shoemaker's house does not count.
        Game::Building* later = AddHouse("ShoemakerHouse.json>Built", 3);
        EXPECT_EQ(screen->GetBootsRatio(), c.ratio) << c.level;
        EXPECT_EQ(screen->GetBootsDuration(), c.duration) << c.level;
        // Both houses must go before the next case; a house left over would be the first one found
        // and its level would decide instead.
        delete first;
        delete later;
    }
}

TEST_F(Bonuses, TheBagAmountAddsTheStorehouseRatioAndShowsItsWholePart) {
    struct Case {
        bool bag;
        int storehouseLevel;  // 0: no storehouse
        std::string text;
    };
    Engine::Actor* actor = Engine::Utils::LoadActor("res/json/Levels/templates/Storehouse.json>0", true);
    auto* storehouse = mflect::object_as<Game::Storehouse>(actor);
    grid->AddChild(storehouse);
    // With a bag of 2 and a storehouse of level 2 the sum is 2 + 1.5 = 3.5, shown as "+3"; without
    // the bag, 1.5 shows as "+1". Level 4 has no ratio and adds nothing, and an amount of 0 shows
    // an empty text rather than "+0".
    const Case cases[] = {{true, 2, "+3"}, {false, 2, "+1"}, {true, 0, "+2"},
                          {false, 0, ""},  {false, 3, "+3"}, {false, 4, ""}};
    for (const Case& c : cases) {
        screen->storehouse_ = c.storehouseLevel != 0 ? storehouse : nullptr;
        storehouse->Level = static_cast<unsigned>(c.storehouseLevel);
        // Set directly instead of through StartBonus, so each case controls the bag and the
        // storehouse separately.
        screen->bagAmount_ = c.bag ? 2.0f : 0.0f;
        screen->ShowBagAmount();
        EXPECT_EQ(Hud().bagTexts_[0]->GetText(), c.text) << c.bag << " " << c.storehouseLevel;
    }
    // A storehouse of Level 0 counts by its storage level.
    screen->storehouse_ = storehouse;
    storehouse->Level = 0;
    // The last case left the bag at 0, so the 1.5 expected below is the ratio of storage level 2
    // alone.
    storehouse->secondLevel_ = 2;
    EXPECT_FLOAT_EQ(screen->GetBagAmount(), 1.5f);
    screen->storehouse_ = nullptr;
}

TEST_F(Bonuses, EachBonusReachesEveryWorkerAndItsEndRestoresAll) {
    struct Case {
        std::string name;
        float Game::Workman::*factor;
        // The screen's factors are static, so a plain pointer reaches them and their values
        // outlast a screen; a bonus that did not restore 1 could carry over into another test.
        float* screenFactor;
        float ratio;
    };
    // The ratios are those of level 1 in SetUp; for the boots that holds because no shoemaker's
    // house is added here.
    const Case cases[] = {{"Boots", &Game::Workman::runSpeedFactor_, &GameScreen::bootsFactor_, 1.5f},
                          {"Axe", &Game::Workman::chopSpeedFactor_, &GameScreen::axeFactor_, 1.25f},
                          {"Hammer", &Game::Workman::buildSpeedFactor_, &GameScreen::hammerFactor_, 1.4f}};
    for (const Case& c : cases) {
        Game::GridObject* bonus = Bonus(c.name);
        const int score = screen->score_;
        screen->StartBonus(bonus);
        // The 20 points come with the start; the same sum is expected again after the end, which
        // must not score.
        EXPECT_EQ(screen->score_, score + 20);
        EXPECT_EQ(*c.screenFactor, c.ratio) << c.name;
        EXPECT_EQ(Factors(c.factor), std::vector<float>(screen->units_.size(), c.ratio)) << c.name;
        // A worker made while the bonus runs gets the factor too.
        Game::Workman* late = screen->SpawnWorker();
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(late->*c.factor, c.ratio) << c.name;
        screen->EndBonus(bonus);
        EXPECT_EQ(screen->score_, score + 20);
        EXPECT_EQ(*c.screenFactor, 1.0f);
        EXPECT_EQ(Factors(c.factor), std::vector<float>(screen->units_.size(), 1.0f)) << c.name;
    }
}

TEST_F(Bonuses, TheClockFreezesTheLevelClockAndTheBagFillsTheBagUntilTheyEnd) {
    screen->state_ = GameScreen::Playing;
    Game::GridObject* clock = Bonus("Clock");
    screen->StartBonus(clock);
    EXPECT_TRUE(screen->clockFrozen_);
    EXPECT_TRUE(Hud().frozen_);
    EXPECT_EQ(Hud().timeBarFill_->GetSpriteFrame(), 3);
    // Read after the clock bonus has started, so the 30 steps that follow must leave it exactly
    // unchanged.
    const float remaining = screen->timeRemaining_;
    Step(30);
    EXPECT_EQ(screen->timeRemaining_, remaining);
    screen->EndBonus(clock);
    EXPECT_FALSE(screen->clockFrozen_);
    EXPECT_FALSE(Hud().frozen_);
    // Frame 3 of the time bar is the frozen look and frame 0 the normal one, so the end has to
    // bring back the picture as well as the clock.
    EXPECT_EQ(Hud().timeBarFill_->GetSpriteFrame(), 0) << "the remaining time is above the red time";
    Step(30);
    // Shows that the clock really runs again, and that the same 30 steps would have changed the
    // time had it not been frozen.
    EXPECT_LT(screen->timeRemaining_, remaining);

    Game::GridObject* bag = Bonus("Bag");
    screen->StartBonus(bag);
    EXPECT_EQ(screen->bagAmount_, 2.0f);
    EXPECT_EQ(Hud().bagTexts_[0]->GetText(), "+2");
    screen->EndBonus(bag);
    EXPECT_EQ(screen->bagAmount_, 0.0f);
    EXPECT_EQ(Hud().bagTexts_[0]->GetText(), "");

    // Another name only scores; ending nothing does nothing.
    const int score = screen->score_;
    // The score is read again just before, because the clock and the bag have started since the
    // test began.
    screen->StartBonus(Bonus("Kite"));
    EXPECT_EQ(screen->score_, score + 20);
    screen->EndBonus(nullptr);
    EXPECT_EQ(GameScreen::bootsFactor_, 1.0f);
}

}  // namespace
