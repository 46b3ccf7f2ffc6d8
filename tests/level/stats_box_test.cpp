// The statistics box over a won level: the best score it records, the sheet it shows, the
// counting with its skip, and where "Ok" leads.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/engine/button.h"
#include "src/engine/text_actor.h"
#include "src/level/current_level.h"
#include "src/shell/comix_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/stats_screen.h"
#include "tests/level/level_screen.h"
#include "tests/support/profile_file.h"

namespace {

using Game::EGameMode;
using test::LevelHarness;

// 125 s of green time, 2 of 3 secrets, food 4, wood 0, stones 1, money 10, bombs 0; score 500
// in the level and 1000 before it.
constexpr LevelResult kWorkedExample{1000, 500, 125, 300, 2, 3, 4, 0, 1, 10, 0};

// Opens the statistics box over the level screen and reads it the way a player would, by the texts
// and the visibility of its named parts. The tests pace it with steps of 16 ms: an intro of about
// 1.5 s comes first, then the counting that moves each item into the scores.
class StatsBox : public test::LevelScreenTest {
protected:
    // The saved file of an earlier run is removed first, so that a test finding one knows that
    // this box wrote it. The level index is set before the box is made because the box records its
    // score under that level.
    StatsScreen& Open(const LevelResult& result, int levelIndex = 5) {
        GetCurrentProfile()->id_ = "STATS";
        std::filesystem::remove(test::SavedProfileFile("STATS"));
        CurrentLevelIndex = levelIndex;
        box_ = new StatsScreen(result);
        screen->AddChildWindow(box_);
        Step();
        return *box_;
    }
    // The cast is unchecked, so the name must belong to a button of the layout.
    std::string Text(const std::string& label) const {
        return static_cast<Engine::Button*>(box_->FindObject(label))->GetText();
    }
    bool Shows(const std::string& name) const { return box_->FindObject(name)->IsVisible(); }
    // Searches below the given sheet, because the green and the red sheet each have an
    // "AllSecrets" part.
    bool ShowsAllSecrets(const std::string& sheet) const {
        return box_->FindObject(sheet)->FindChild("AllSecrets", true)->IsVisible();
    }
    // Clicks where no button is: the box takes the click.
    void ClickAside() { harness->Click({8.0f, 760.0f}); }

    // Points to the box opened last. A test that calls SetUp again must call Open before using it.
    StatsScreen* box_ = nullptr;
};

// The bonus is 125 * 10 for the time, 2 * 100 for the secrets and 10 for each food, stone and
// money, so 1250 + 200 + 40 + 10 + 100 = 1600. That lifts the level from 500 to 2100 and the total
// from 1000 to 3100.
TEST_F(StatsBox, TheWorkedExampleCountsItsBonusIntoTheScoresAndRecordsTheBest) {
    StatsScreen& box = Open(kWorkedExample);
    EXPECT_EQ(Text("GreenTimeLeft"), "2:05");
    EXPECT_EQ(Text("SecretsFound"), "2/3");
    EXPECT_EQ(Text("TimeSpent"), "5:00");
    EXPECT_EQ(Text("LevelScore"), "500");
    // The record already holds the final 2100 while the label still shows 500, so the score is
    // kept even if the counting is not watched to its end.
    EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(5)->score, 2100);
    EXPECT_TRUE(std::filesystem::exists(test::SavedProfileFile("STATS")));
    EXPECT_TRUE(Shows("StatsBackGreen"));
    EXPECT_FALSE(ShowsAllSecrets("StatsBackGreen"));

    harness->StepUntil([&] { return Text("TotalScore") == "3100"; }, 60 * 10, "the end of the counting");
    EXPECT_EQ(Text("LevelScore"), "2100");
    const char* scores[][2] = {{"GreenTimeLeftScore", "1250"}, {"SecretsFoundScore", "200"},
                               {"FoodLeftScore", "40"},        {"WoodLeftScore", "0"},
                               {"StonesLeftScore", "10"},      {"MoneyLeftScore", "100"},
                               {"BombsLeftScore", "0"}};
    for (auto [label, score] : scores) EXPECT_EQ(Text(label), score) << label;
    // Each item's own label runs down as its score grows; for the secrets the found number falls
    // and the 3 stays.
    EXPECT_EQ(Text("GreenTimeLeft"), "0:00");
    EXPECT_EQ(Text("SecretsFound"), "0/3");
    EXPECT_EQ(Text("MoneyLeft"), "0");
    // Another 60 steps show that the total stops at its end value.
    Step(60);
    EXPECT_EQ(Text("TotalScore"), "3100");
    // The counting changes the labels, while the result handed in stays as it was.
    EXPECT_EQ(box.GetValues(), kWorkedExample);
}

// A caption stands in the middle of its button, however short it is.
TEST_F(StatsBox, TheOkCaptionStandsInTheMiddleOfItsButton) {
    Open(kWorkedExample);
    Engine::Button* ok = box_->GetButton("Ok");
    auto* label = mflect::object_as<Engine::TextActor>(ok->FindChild("Label", true));
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->GetSize().x, 0.0f);
    // Takes the label's position as its left edge, and for the button below a hit box that starts
    // at zero.
    const float labelMiddle = label->GetRenderState().Position.x + label->GetSize().x / 2.0f;
    const float buttonMiddle = ok->GetRenderState().Position.x + ok->GetHitBox().Max.x / 2.0f;
    EXPECT_NEAR(labelMiddle, buttonMiddle, 1.0f);
}

// The stored 2500 beats the 2100 that this result earns, so the record must not drop.
TEST_F(StatsBox, AHigherBestScoreStaysAndTheProfileIsSavedAnyway) {
    GetCurrentProfile()->GetLevelRecord(5)->score = 2500;
    Open(kWorkedExample);
    EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(5)->score, 2500);
    EXPECT_TRUE(std::filesystem::exists(test::SavedProfileFile("STATS")));
}

// A hand-edited or old profile may hold scores up to the int limit; the sums stay there.
TEST_F(StatsBox, HugeStoredAndCountedScoresAreHeldToTheIntLimit) {
    for (int level = 0; level < 5; ++level) {
        LevelRecord* record = GetCurrentProfile()->GetLevelRecord(level);
        record->compl_ = 2;
        record->score = INT_MAX;
    }
    LevelResult result = kWorkedExample;
    // Five records at the limit are summed here, so the total is already held to INT_MAX before
    // the box adds to it.
    result[0] = GetCurrentProfile()->GetTotalScore(5);
    result[1] = INT_MAX;
    // At 100 points each, INT_MAX / 50 secrets are worth about twice INT_MAX, so the item's own
    // score has to be held to the limit, not just the sums.
    result[4] = result[5] = INT_MAX / 50;  // secrets score 100 each
    result[9] = INT_MAX;
    Open(result);
    EXPECT_EQ(GetCurrentProfile()->GetLevelRecord(5)->score, INT_MAX);
    // 100 steps are 1.6 s, past the intro, so that the click is taken as the skip to the end.
    Step(100);
    ClickAside();
    Step();
    const std::string limit = std::to_string(INT_MAX);
    for (const char* label : {"SecretsFoundScore", "MoneyLeftScore", "LevelScore", "TotalScore"})
        EXPECT_EQ(Text(label), limit) << label;
}

// With no green time left the sheet is red on level 5 and green on level 0, but red again on level
// 0 in RELAX. All 3 secrets are found, so the chosen sheet must also show its "AllSecrets" part.
TEST_F(StatsBox, TheRedSheetWithoutGreenTimeLeftExceptOnTheFirstLevelOutsideRelax) {
    struct Case {
        int levelIndex;
        EGameMode mode;
        bool green;
    };
    LevelResult result = kWorkedExample;
    result[2] = 0;
    result[4] = 3;
    for (const Case& c : {Case{5, EGameMode::NORMAL, false}, Case{0, EGameMode::NORMAL, true},
                          Case{0, EGameMode::RELAX, false}}) {
        // Each case gets a new level screen, and the mode is set before Open because the box picks
        // its sheet by it.
        SetUp();
        GetCurrentProfile()->mode = c.mode;
        Open(result, c.levelIndex);
        Step(30);
        SCOPED_TRACE(c.levelIndex);
        EXPECT_EQ(Shows("StatsBackGreen"), c.green);
        EXPECT_EQ(Shows("StatsBackRed"), !c.green);
        EXPECT_TRUE(ShowsAllSecrets(c.green ? "StatsBackGreen" : "StatsBackRed"));
        EXPECT_EQ(Shows("VELLARD"), c.green);
    }
}

// The portrait starts at about twice its size and nearly transparent, and ends at its normal size,
// opaque and 150 lower. The start is read after Open's first step, so the drop is compared with
// some tolerance.
TEST_F(StatsBox, ThePortraitDropsShrinksAndFadesInDuringTheIntro) {
    Open(kWorkedExample);
    Game::GridObject* portrait = box_->FindObject("VELLARD");
    const Deku2D::Vector2 start = portrait->GetPosition();
    EXPECT_GT(portrait->GetScale().x, 1.9f);
    EXPECT_LT(portrait->Color.a, 10);
    Step(93);  // just before 1.5 s
    EXPECT_LT(portrait->GetScale().x, 1.02f);
    EXPECT_GT(portrait->Color.a, 245);
    EXPECT_NEAR(portrait->GetPosition().y - start.y, 150.0f, 3.0f);
}

// The first click falls at 0.48 s, inside the intro. Had it counted as a skip, the level score
// would read 2100 at 1.6 s instead of 500.
TEST_F(StatsBox, AClickDuringTheIntroDoesNothingAndOneWhileCountingShowsTheEnd) {
    Open(kWorkedExample);
    Step(30);
    ClickAside();
    Step(70);  // 1.6 s: counting for 0.1 s
    EXPECT_EQ(Text("LevelScore"), "500");
    EXPECT_NE(Text("GreenTimeLeft"), "0:00");
    ClickAside();
    Step();
    EXPECT_EQ(Text("LevelScore"), "2100");
    EXPECT_EQ(Text("TotalScore"), "3100");
    EXPECT_EQ(Text("GreenTimeLeft"), "0:00");
    EXPECT_EQ(Text("FoodLeftScore"), "40");
}

TEST_F(StatsBox, OkAfterAnEpisodesLastLevelOpensItsComicUntilItWasShown) {
    for (bool shown : {false, true}) {
        SetUp();
        // The flags lie four to a mode, and slot 1 of the mode belongs to the episode that ends
        // with level index 19.
        GetCurrentProfile()->ComixShowed[static_cast<int>(EGameMode::NORMAL) * 4 + 1] = shown;
        StatsScreen& box = Open(kWorkedExample, 19);
        harness->Click(LevelHarness::HitPoint(*box.GetButton("Ok")));
        // The click alone does not change the screen; the swap waits for the root window's next
        // update.
        EXPECT_EQ(RootWindow->GetChild(0), screen);
        RootWindow->Update(16);
        auto* comic = dynamic_cast<ComixScreen*>(RootWindow->GetChild(0));
        EXPECT_EQ(comic != nullptr, !shown);
        EXPECT_EQ(dynamic_cast<MapScreen*>(RootWindow->GetChild(0)) != nullptr, shown);
        if (comic != nullptr) {
            EXPECT_EQ(comic->GetPageCount(), 1);
        }
    }
}

TEST_F(StatsBox, ACountingSpeedOfZeroEndsItsItemAtOnce) {
    const std::string settings = "res/json/settings.json";
    const std::string original = test::ReadFile(settings);
    std::string zero = original;
    const size_t at = zero.find("\"StatScreenSettings\"");
    // Cuts from the key through the first closing brace and the one character after it, the comma,
    // so that the rest still parses. This needs a settings block without nested braces.
    zero.replace(at, zero.find('}', at) + 2 - at, "");
    std::ofstream(settings) << zero;
    Open(kWorkedExample);
    // Put back as soon as the box is open, so that later tests read the original settings.
    std::ofstream(settings) << original;
    // The intro, then an update for each item and the two last steps.
    Step(94 + 9);
    EXPECT_EQ(Text("LevelScore"), "2100");
    EXPECT_EQ(Text("GreenTimeLeftScore"), "1250");
}

TEST_F(StatsBox, ALayoutWithoutALabelEndsTheProgramNamingIt) {
    const std::string layout = "res/json/interface/stats.json";
    const std::string original = test::ReadFile(layout);
    std::string broken = original;
    const size_t at = broken.find("\"Name\": \"LevelScore\"");
    // Both names have the same length, so the replaced 20 characters cover exactly the old entry.
    broken.replace(at, 20, "\"Name\": \"LevelScorf\"");
    std::ofstream(layout) << broken;
    // Open runs in a child process that ends there. EXPECT_DEATH lets the test go on after a
    // failure, so the layout is restored either way.
    EXPECT_DEATH(Open(kWorkedExample), "Label:LevelScore not found");
    std::ofstream(layout) << original;
}

}  // namespace
