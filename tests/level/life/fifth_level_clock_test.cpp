// The clock of the fifth level as a new player meets it: once the farm by the camp makes it,
// the tutorial's box says what it does, and the clock's tooltip says it stops the time and for
// how long, in the numbers of the settings and the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/building.h"
#include "src/shell/profile.h"
#include "src/shell/tutorial_screen.h"
#include "src/widgets/tooltip.h"
#include "tests/support/level_harness.h"

namespace {

TutorialScreen* OpenStepBox(GameScreen& screen) {
    for (int i = 0; i < screen.GetChildWindowCount(); ++i)
        if (auto* box = dynamic_cast<TutorialScreen*>(screen.GetChildWindow(i))) return box;
    return nullptr;
}

// The words of the box's text as the rich text holds them.
std::string ShownWords(Engine::Window& box) {
    std::string words;
    box.GetRoot()->FindChildIf(
        [&](Engine::Actor* actor) {
            if (mflect::object_cast(actor, mflect::type_info::find_type_info("RichText")) == nullptr)
                return false;
            for (const Engine::TextActor* part : static_cast<Engine::RichText*>(actor)->GetTextParts())
                words += part->GetDisplayText() + " ";
            return false;
        },
        true);
    return words;
}

// "15 s" or "15 seconds": the number stands in the text as a whole number.
bool Names(const std::string& text, float seconds) {
    const std::string number = std::to_string(static_cast<int>(std::lround(seconds)));
    for (size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + 1)) {
        const bool startsAlone = at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + number.size();
        if (startsAlone && end < text.size() && text[end] == ' ') return true;
    }
    return false;
}

class FifthLevelClock : public ::testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        level_ = std::make_unique<test::LevelHarness>("res/json/levels/level1_05.json");
        screen_ = level_->Screen();
        ASSERT_NE(screen_, nullptr);
        farm_ = level_->Find("ClockFarm_1");
        ASSERT_NE(farm_, nullptr);
    }
    void TearDown() override {
        level_.reset();
        *GetCurrentProfile() = Profile{};
    }
    Game::GridObject* Clock() const {
        for (const auto& [building, product] : screen_->productions_)
            if (building == farm_) return product;
        return nullptr;
    }
    float ClockSeconds() const { return screen_->gameSettings_.BonusSettings.Clock.Duration; }

    std::unique_ptr<test::LevelHarness> level_;
    GameScreen* screen_ = nullptr;
    Game::GridObject* farm_ = nullptr;
};

TEST_F(FifthLevelClock, TheTutorialsBoxOpensWhenTheFarmMakesTheClockAndNamesItsSeconds) {
    tutorialEnabled = true;
    level_->CloseBriefing();
    ASSERT_TRUE(
        level_->StepUntil([&] { return OpenStepBox(*screen_) != nullptr; }, 60 * 10, "the clock's box"));
    EXPECT_NE(Clock(), nullptr) << "the box opens once the clock is there";
    const std::string words = ShownWords(*OpenStepBox(*screen_));
    EXPECT_TRUE(Names(words, ClockSeconds())) << words;
    EXPECT_TRUE(Names(words, farm_->InternalTimeout)) << words;
    // The box holds the level until it is closed.
    const float remaining = screen_->timeRemaining_;
    level_->Step(30);
    EXPECT_EQ(screen_->timeRemaining_, remaining);
}

TEST_F(FifthLevelClock, TheClocksTooltipAndTheLevelsHintSayForHowLongItStopsTheTime) {
    level_->CloseBriefing();
    ASSERT_TRUE(level_->StepUntil([&] { return Clock() != nullptr; }, 60 * 10, "the clock"));
    level_->Step();
    level_->MoveTo(test::LevelHarness::HitPoint(*Clock()));
    const Game::Tooltip& tooltip = *screen_->hoverTooltip_;
    ASSERT_TRUE(tooltip.Visible);
    std::vector<std::string> texts;
    for (Engine::Actor* item : tooltip.GetItems())
        if (auto* text = mflect::object_as<Engine::TextActor>(item)) texts.push_back(text->GetText());
    const std::string clockText = Localize("TOOLTIP_BONUS_CLOCK");
    EXPECT_NE(std::find(texts.begin(), texts.end(), clockText), texts.end());
    for (int language = 0; language < GetLanguageCount(); ++language) {
        GetCurrentProfile()->lang = language;
        // The tooltip and the level's loading hint.
        for (const char* key : {"TOOLTIP_BONUS_CLOCK", "HINT_1_05_1"})
            EXPECT_TRUE(Names(Localize(key), ClockSeconds()))
                << Localize(key) << " in " << GetLanguageFile(language);
    }
    GetCurrentProfile()->lang = 0;
}

}  // namespace
