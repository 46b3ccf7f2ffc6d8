// The relax mode's first level played headless: its farm makes its product on its spot, its
// bonus icons wait for their houses, nothing in it speaks of time, and its two kinds of task
// win it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/grid/objects/building.h"
#include "src/level/hud/hud.h"
#include "src/shell/level_start_screen.h"
#include "src/shell/profile.h"
#include "tests/support/level_harness.h"

namespace {

constexpr const char* kRelaxLevel = "res/json/levels_relax/level1_01.json";

// The profile is shared by the whole program, so it is reset on both sides of a test; otherwise
// the relax mode or a changed language would leak into the next one.
class RelaxLevel : public ::testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        // The mode is in place before the harness builds the level, so whatever asks for it during
        // loading already sees relax.
        GetCurrentProfile()->mode = Game::EGameMode::RELAX;
        level = std::make_unique<test::LevelHarness>(kRelaxLevel);
        screen = level->Screen();
        // A fatal failure in SetUp makes GoogleTest skip the test's body, which is why the tests
        // use the screen without checking it again.
        ASSERT_NE(screen, nullptr);
        level->CloseBriefing();
        ASSERT_EQ(screen->state_, GameScreen::Playing);
    }
    void TearDown() override {
        // The level goes first, so that it is torn down while the profile it was played with is
        // still in place.
        level.reset();
        *GetCurrentProfile() = Profile{};
    }
    // Gives the name of the first product listed for the producer, or "" while it has none, which
    // lets a test wait on it.
    std::string ProductOf(const std::string& producer) const {
        for (const auto& [building, product] : screen->productions_)
            if (building->UniqueName == producer) return product->Name;
        return "";
    }

    std::unique_ptr<test::LevelHarness> level;
    GameScreen* screen = nullptr;
};

TEST_F(RelaxLevel, TheFarmMakesItsProductAndTheBonusIconsWaitForTheirHouses) {
    Game::HUD& hud = *screen->hud_;
    EXPECT_FLOAT_EQ(hud.manaFillTime_, 60.0f);
    EXPECT_FLOAT_EQ(hud.bonusSlots_[0].cost, 30.0f);  // Boots
    EXPECT_FLOAT_EQ(hud.bonusSlots_[3].cost, 15.0f);  // Bag
    EXPECT_FALSE(hud.HasVisibleBonus()) << "houses that stood from the start added no button";
    // The limit is 693 steps, about 11.5 seconds at 60 steps a second; the wait ends as soon as
    // the product is listed.
    level->StepUntil([&] { return !ProductOf("Farm_1").empty(); }, 11 * 63, "the farm's product");
    EXPECT_EQ(ProductOf("Farm_1"), "FarmProduct");
    EXPECT_EQ(ProductOf("ShoemakerHouse_1"), "") << "the bonus houses' count-downs make nothing";
}

// The relax mode has no clock: nothing in its level stops the time, and neither its briefing
// nor its tasks speak of a time limit, in any language.
TEST_F(RelaxLevel, NothingInItOffersOrSpeaksOfTime) {
    for (const Game::Building* building : screen->buildings_)
        EXPECT_EQ(building->GetProductionTemplateVariant().find("Clock"), std::string::npos)
            << building->UniqueName << " makes " << building->GetProductionTemplateVariant();
    std::vector<std::string> keys;
    for (const Game::LevelTask& task : screen->grid_->LevelSettings.Tasks) keys.push_back(task.Text);
    const std::string dialogue = LevelStartScreen::DialoguePrefix(0);
    // The lines are numbered from 1 and end at the first number that neither speaker has. A line
    // may belong to one speaker only; the other's key is added too, and its empty text matches no
    // word.
    for (int line = 1; !LocalizeExisting(dialogue + std::to_string(line) + "_M").empty() ||
                       !LocalizeExisting(dialogue + std::to_string(line) + "_S").empty();
         ++line)
        for (const char* speaker : {"_M", "_S"}) keys.push_back(dialogue + std::to_string(line) + speaker);
    // The level has two tasks, so more than two keys means at least one briefing line was found.
    // Without this check a wrong prefix would leave the briefing untested and the test green.
    ASSERT_GT(keys.size(), 2u) << "no briefing lines";
    // The words for time, night, the clock and the evening in English, German and French.
    const char* const timeWords[] = {"time", "night", "clock", "evening", "zeit",    "nacht",
                                     "uhr",  "abend", "temps", "nuit",    "horloge", "soir"};
    for (int language = 0; language < 3; ++language) {
        // The keys were gathered once; changing the profile's language makes the same keys give
        // their texts in the next language.
        GetCurrentProfile()->lang = language;
        for (const std::string& key : keys) {
            std::string text = LocalizeExisting(key);
            // tolower() is undefined for negative values, and the bytes of accented letters can be
            // negative as plain char, hence the unsigned parameter.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // The search is for a piece of text, not a whole word, so a harmless "sometimes" would
            // fail here as well.
            for (const char* word : timeWords)
                EXPECT_EQ(text.find(word), std::string::npos)
                    << key << " in language " << language << " speaks of \"" << word << "\": " << text;
        }
    }
}

// Reports targets to CheckTasks by hand, without workers. Some count at once, others only when
// their comet lands, and the level may be won only after both tasks are full.
TEST_F(RelaxLevel, ItsImmediateTargetsAndItsCometTargetsWinIt) {
    ASSERT_EQ(screen->grid_->LevelSettings.Tasks.size(), 2u);
    for (const char* name : {"r1", "r2", "Tree_2"}) {
        Game::GridObject* target = level->Find(name);
        ASSERT_NE(target, nullptr) << name;
        screen->CheckTasks(target);
    }
    // Two of the three targets reported above have counted already; the third is still under way
    // as a comet.
    EXPECT_EQ(screen->grid_->LevelSettings.Tasks[0].CountDone(), 2);
    EXPECT_EQ(screen->grid_->LevelSettings.Tasks[1].CountDone(), 0) << "its comet is on its way";
    level->StepUntil([&] { return screen->taskComets_.empty(); }, 600, "the comets' arrival");
    EXPECT_TRUE(screen->grid_->LevelSettings.Tasks[0].IsDone());
    EXPECT_FALSE(screen->grid_->LevelSettings.Tasks[1].IsDone());
    // One finished task must not win the level: the second still lacks the bush reported next.
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    screen->CheckTasks(level->Find("Bush_1"));
    level->StepUntil([&] { return screen->state_ == GameScreen::Celebrating; }, 600, "the win");
}

TEST_F(RelaxLevel, AClickOnAnAvailableBonusStartsItOnTheLevelScreen) {
    Game::HUD& hud = *screen->hud_;
    // The level starts without bonus buttons, so the test adds the Bag's itself; it appears in
    // slot 3 and runs for 20 seconds.
    hud.AddBonusButton("Bag", 20.0f);
    level->StepUntil([&] { return hud.bonusSlots_[3].available; }, 16 * 63, "the Bag's mana");
    // Read after the wait and right before the click, so that the 20 points checked below are the
    // click's own.
    const int score = screen->score_;
    // The middle of the icon's hit box, where the last drawing pass put it.
    const Deku2D::Vector2 corner = hud.bonusSlots_[3].button->GetRenderState().Position;
    level->Click({corner.x + 16.0f, corner.y + 16.0f});
    EXPECT_TRUE(hud.bonusSlots_[3].active);
    EXPECT_EQ(hud.mana_, 0.0f);
    EXPECT_EQ(screen->score_, score + 20);
    // Compared with the settings and not with a number, so retuning the Bag does not break the
    // test.
    EXPECT_EQ(screen->bagAmount_, screen->gameSettings_.BonusSettings.Bag.Ratio);
    // 1323 steps are about 22 seconds, a little more than the Bag's 20; the amount falling back to
    // 0 marks its end.
    level->StepUntil([&] { return screen->bagAmount_ == 0.0f; }, 21 * 63, "the Bag's end");
}

}  // namespace
