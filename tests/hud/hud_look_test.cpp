// The HUD as the player sees it, drawn offscreen for each resource layout: every text stands out
// from what is drawn behind it, by day, in the evening and under frost, the caption at every
// fill of the clock bar; the clock bar keeps clear of the score and the stock; each count stands
// by its own icon; the task list stands whole inside the window, clear of the sun; a hidden
// clock leaves no empty groove; the sun stands whole on a narrow screen as on a wide one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "src/data/level_settings.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/level/game_screen.h"
#include "src/shell/profile.h"
#include "tests/hud/hud_frames.h"
#include "tests/support/contrast.h"

namespace {

using test::HudFrames;
using test::PixelBox;

// One level of each resource layout: food, wood and money; all but the bombs; all five.
constexpr int kLayoutLevels[] = {1, 6, 11};
constexpr int kLanguages = 3;
constexpr uint32_t kFullInk = 0xFF0000;
// The ink of a full store is pure red, which stands at most 4:1 from any plate light enough for
// the black counts (black needs a plate of luminance 0.175 or more, red 4.5:1 one of 0.008 or
// less): it is held to the guidelines' least for large text and marks.
constexpr double kLeastFullInkContrast = 3.0;

class HudLook : public testing::Test {
protected:
    // From the third level of the file names on, the HUD has "Destroy" beside the stock.
    void SetUp() override { GameScreen::levelNumber_ = 10; }
    void TearDown() override {
        GetCurrentProfile()->lang = 0;
        GameScreen::levelNumber_ = savedLevelNumber_;
    }

    const int savedLevelNumber_ = GameScreen::levelNumber_;
};

// The texts the HUD draws: shown, with every parent up to the strip's root shown, and not empty.
std::vector<Engine::TextActor*> DrawnTexts(Game::HUD& hud) {
    std::vector<Engine::TextActor*> texts;
    const std::function<void(Engine::Actor&)> visit = [&](Engine::Actor& actor) {
        for (int i = 0; i < actor.GetChildCount(); ++i) {
            Engine::Actor* child = actor.GetChild(i);
            if (!child->IsVisible()) continue;
            auto* text = mflect::object_as<Engine::TextActor>(child);
            if (text != nullptr && !text->GetDisplayText().empty()) texts.push_back(text);
            visit(*child);
        }
    };
    visit(*hud.GetRoot());
    return texts;
}

// Whether two colours differ by at most a few steps in each channel: the blending's rounding.
bool CloseTo(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

// A colour behind some of the letters' solid pixels (those the text turns to its own colour, not
// the blended edges): the share of those pixels it lies under, and where they are.
struct Ground {
    double share = 0.0;
    PixelBox under;
};

// What lies behind the letters' solid pixels in the frame drawn without them, by colour.
std::map<uint32_t, Ground> GroundsBehindLetters(const test::BackBufferPixels& drawn,
                                                const test::BackBufferPixels& behind, const PixelBox& letters,
                                                uint32_t ink) {
    std::map<uint32_t, Ground> grounds;
    int solid = 0;
    for (int y = letters.top; y <= letters.bottom; ++y)
        for (int x = letters.left; x <= letters.right; ++x)
            if (drawn.Rgb(x, y) != behind.Rgb(x, y) && CloseTo(drawn.Rgb(x, y), ink)) {
                grounds[behind.Rgb(x, y)].under.Add(x, y);
                ++solid;
            }
    for (auto& [colour, ground] : grounds) ground.share = static_cast<double>(ground.under.count) / solid;
    return grounds;
}

// A colour under fewer of the solid pixels and at one place of the letters is a one-pixel outline
// or seam that a stroke crosses.
constexpr double kLeastGroundShare = 1.0 / 12.0;

// Whether the text is read against the colour: it lies under enough of the letters' solid
// pixels, or under solid pixels across half the letters' width or more. A band of the picture
// under one row of the letters holds few of them where that row has few (the tops of an "L" and
// of two "1"s), yet runs under the letters from one end to the other.
bool ReadAgainst(const Ground& ground, const PixelBox& letters) {
    const int across = ground.under.right - ground.under.left + 1, width = letters.right - letters.left + 1;
    return ground.share >= kLeastGroundShare || 2 * across >= width;
}

// Each of the texts against every colour it is read against, drawn with every text hidden: a
// light band under the tops of the letters counts as much as the plate under the rest. Returns
// the number of texts measured.
int ExpectTextsStandOut(const HudFrames& frames, Game::HUD& hud, const std::string& look,
                        const std::vector<Engine::TextActor*>& texts) {
    for (Engine::TextActor* text : texts) text->SetVisible(false);
    const test::BackBufferPixels behind = frames.Draw(hud);
    int measured = 0;
    for (Engine::TextActor* text : texts) {
        text->SetVisible(true);
        const test::BackBufferPixels drawn = frames.Draw(hud);
        const PixelBox letters = frames.Difference(drawn, behind);
        text->SetVisible(false);
        if (letters.Empty()) continue;
        const uint32_t ink = text->Color.ToArgb() & 0xFFFFFF;
        for (const auto& [colour, ground] : GroundsBehindLetters(drawn, behind, letters, ink)) {
            if (!ReadAgainst(ground, letters)) continue;
            EXPECT_GE(test::Contrast(ink, colour),
                      ink == kFullInk ? kLeastFullInkContrast : test::kLeastTextContrast)
                << look << ": \"" << text->GetDisplayText() << "\" at (" << letters.left << ", "
                << letters.top << "), " << std::hex << ink << " on " << colour << " behind " << std::dec
                << std::lround(100 * ground.share) << "% of its letters, from " << ground.under.left << " to "
                << ground.under.right;
        }
        ++measured;
    }
    for (Engine::TextActor* text : texts) text->SetVisible(true);
    return measured;
}

TEST_F(HudLook, EveryTextStandsOutFromWhatIsDrawnBehindItByDayInTheEveningAndUnderFrost) {
    HudFrames frames(1366);
    ASSERT_TRUE(frames.Started());
    // The counts black where they stand alone, red where a bag bonus's text stands above them.
    struct Stock {
        const char* what;
        Game::GameResources counts;
        const char* bag;
    };
    const Stock stocks[] = {{"below the limits", {3, 3, 3, 3, 3}, ""},
                            {"at the limits with a bag bonus", {10, 10, 10, 10, 10}, "+12"}};
    enum Look { kDay, kEvening, kFrost, kFrozen };
    const char* lookNames[] = {"day", "evening", "frost", "frozen"};
    int measured = 0;
    const auto measure = [&](int language, int level, int look, const Stock& stock) {
        GetCurrentProfile()->lang = language;
        Game::HUD hud(level);
        hud.Build({});
        hud.SetResourceCounts(stock.counts, {10, 10, 10, 10, 10});
        hud.SetBagBonusText(stock.bag);
        hud.SetTimeBar(look == kEvening ? 30.0f : 260.0f, 200.0f, 60.0f);
        if (look == kFrost || look == kFrozen) {
            hud.OnBonusIconArrived();
            hud.GetRoot()->Update(0.5f);  // the frost has faded in, the sun out
            hud.timeBarFill_->SetFrame(look == kFrost ? 2 : 3);
        }
        measured += ExpectTextsStandOut(frames, hud,
                                        "level " + std::to_string(level) + ", " + lookNames[look] + ", " +
                                            stock.what + ", language " + std::to_string(language),
                                        DrawnTexts(hud));
    };
    for (int level : kLayoutLevels)
        for (int look : {kDay, kEvening, kFrost, kFrozen})
            for (const Stock& stock : stocks) measure(0, level, look, stock);
    // The other languages' caption and score label, of other widths.
    for (int language = 1; language < kLanguages; ++language)
        for (int look : {kDay, kEvening, kFrost, kFrozen}) measure(language, 11, look, stocks[0]);
    // Per HUD the task line stays empty: the counts, the bag texts, the score, its label and the
    // caption.
    EXPECT_EQ(measured, 4 * (3 * (3 + 4 + 5) + 2 * 3 * 3) + 2 * 4 * (5 + 3));
}

// The caption stands on the clock bar's fill, which shrinks as the time runs out and stops
// while the clock bonus freezes it.
TEST_F(HudLook, TheLevelCaptionStandsOutAtEveryFillOfTheClockBarFrozenOrNot) {
    HudFrames frames(1366);
    ASSERT_TRUE(frames.Started());
    constexpr float kGreen = 200.0f, kRed = 60.0f;
    for (bool frozen : {false, true}) {
        Game::HUD hud(11);
        hud.Build({});
        if (frozen) {
            hud.OnBonusIconArrived();
            hud.GetRoot()->Update(0.5f);  // the frost has faded in, the sun out
            hud.frozen_ = true;
            hud.timeBarFill_->SetFrame(3);
        }
        int measured = 0;
        for (float remaining = kGreen + kRed; remaining > 0.0f; remaining -= 1.0f) {
            hud.SetTimeBar(remaining, kGreen, kRed);
            measured += ExpectTextsStandOut(
                frames, hud,
                std::string(frozen ? "frozen" : "running") + " with " + std::to_string(remaining) + " s left",
                {hud.levelCaption_});
        }
        EXPECT_EQ(measured, static_cast<int>(kGreen + kRed));
    }
}

TEST_F(HudLook, TheClockBarKeepsClearOfTheScoreAndTheStockInEveryLayout) {
    HudFrames frames(1366);
    ASSERT_TRUE(frames.Started());
    for (int language = 0; language < kLanguages; ++language) {
        GetCurrentProfile()->lang = language;
        for (int level : kLayoutLevels) {
            Game::HUD hud(level);
            hud.Build({});
            hud.SetTimeBar(260.0f, 200.0f, 60.0f);
            hud.timeFrost_->SetVisible(true);  // the ice over the bar during the clock bonus
            const std::initializer_list<Engine::Actor*> bar = {hud.timeBarBack_, hud.timeBarFill_,
                                                               hud.timeFrost_};
            // Each neighbour's place is measured with the bar out of the way, which would hide it.
            for (Engine::Actor* piece : bar) piece->SetVisible(false);
            struct Neighbour {
                std::string what;
                PixelBox drawn;
            };
            std::vector<Neighbour> neighbours;
            for (int i = 0; i < hud.GetRoot()->GetChildCount(); ++i) {
                auto* text = mflect::object_as<Engine::TextActor>(hud.GetRoot()->GetChild(i));
                if (text != nullptr && text->GetText() == "INTERFACE_SCORES")
                    neighbours.push_back({"the score's label", frames.Drawn(hud, {text})});
            }
            neighbours.push_back({"the score", frames.Drawn(hud, {hud.scoreText_})});
            for (int i = 0; i < Game::HUD::kResources; ++i)
                if (hud.resourceGroups_[i]->IsVisible())
                    neighbours.push_back(
                        {"resource " + std::to_string(i), frames.Drawn(hud, {hud.resourceGroups_[i]})});
            for (Engine::Actor* piece : bar) piece->SetVisible(true);
            const PixelBox drawnBar = frames.Drawn(hud, bar);
            ASSERT_FALSE(drawnBar.Empty());
            ASSERT_EQ(neighbours.size(), level == 1 ? 5u : level == 6 ? 6u : 7u);
            for (const Neighbour& neighbour : neighbours) {
                ASSERT_FALSE(neighbour.drawn.Empty()) << neighbour.what;
                EXPECT_FALSE(drawnBar.Overlaps(neighbour.drawn))
                    << "level " << level << ", language " << language << ": the bar ends at "
                    << drawnBar.right << ", " << neighbour.what << " starts at " << neighbour.drawn.left;
            }
        }
    }
}

// The plate that a count stands on (tools/make_interface_images.py) belongs to the count; its
// icon ends where the rest of its picture does.
constexpr uint32_t kPlate = 0xFBF5E6;

TEST_F(HudLook, EachCountStandsNearerItsOwnIconThanTheNextInEveryLayout) {
    HudFrames frames(1366);
    ASSERT_TRUE(frames.Started());
    for (int level : kLayoutLevels) {
        Game::HUD hud(level);
        hud.Build({});
        hud.SetResourceCounts({10, 10, 10, 10, 10}, {20, 20, 20, 20, 20});
        std::vector<int> shown;
        for (int i = 0; i < Game::HUD::kResources; ++i)
            if (hud.resourceGroups_[i]->IsVisible()) shown.push_back(i);
        const test::BackBufferPixels strip = frames.Draw(hud);
        for (size_t k = 0; k + 1 < shown.size(); ++k) {
            const int i = shown[k];
            const PixelBox letters = frames.Drawn(hud, {hud.resourceCounts_[i]});
            const PixelBox next = frames.Drawn(hud, {hud.resourceGroups_[shown[k + 1]]});
            ASSERT_FALSE(letters.Empty());
            ASSERT_FALSE(next.Empty());
            // The icon's right edge: its rightmost pixel left of the count, but for the plate's.
            hud.resourceIcons_[i]->SetVisible(false);
            const test::BackBufferPixels withoutIcon = frames.Draw(hud);
            hud.resourceIcons_[i]->SetVisible(true);
            int iconRight = -1;
            for (int y = 0; y < HudFrames::kRows; ++y)
                for (int x = 0; x < letters.left; ++x)
                    if (strip.Rgb(x, y) != withoutIcon.Rgb(x, y) && strip.Rgb(x, y) != kPlate)
                        iconRight = std::max(iconRight, x);
            ASSERT_GE(iconRight, 0) << "level " << level << ": no icon left of count " << i;
            EXPECT_LT(letters.left - iconRight, next.left - letters.right)
                << "level " << level << ": count " << i << " stands " << letters.left - iconRight
                << " pixels from its icon and " << next.left - letters.right << " from the next";
        }
    }
}

// The task list stands at the top left, right of the sun and above the caption, each of its
// letters inside the window: the German task's umlaut stands above the English task's capitals.
TEST_F(HudLook, TheTaskListStandsWholeInsideTheWindowClearOfTheSunInEveryLanguage) {
    Game::LevelTask task;
    task.Text = "LEVEL1_01_TASK_ROAD";  // "Öffne den Weg" in German
    task.AddTarget("Stone_1");
    for (int width : {1366, 1024}) {
        HudFrames frames(width);
        ASSERT_TRUE(frames.Started());
        std::vector<int> tops;
        for (int language = 0; language < kLanguages; ++language) {
            GetCurrentProfile()->lang = language;
            Game::HUD hud(1);
            hud.Build({});
            hud.AddTaskLine(task);
            const PixelBox tasks = frames.Drawn(hud, {hud.taskList_});
            const PixelBox sun = frames.Drawn(hud, {hud.sunHolder_});
            const PixelBox caption = frames.Drawn(hud, {hud.levelCaption_});
            const std::string where = std::to_string(width) + " wide, language " + std::to_string(language);
            ASSERT_FALSE(tasks.Empty()) << where;
            EXPECT_GT(tasks.top, 0) << where << ": the task list runs into the window's top edge";
            EXPECT_GT(tasks.left, 0) << where << ": the task list runs into the window's left edge";
            EXPECT_FALSE(tasks.Overlaps(sun))
                << where << ": the task list covers the sun from (" << tasks.left << ", " << tasks.top
                << "), the sun reaches (" << sun.right << ", " << sun.top << ")";
            EXPECT_FALSE(tasks.Overlaps(caption)) << where;
            tops.push_back(tasks.top);
        }
        EXPECT_LT(tops[1], tops[0]) << width << " wide: no umlaut above the German task";
    }
}

// The clock bar's groove (tools/make_interface_images.py), empty where the time has run out.
constexpr uint32_t kGroove = 0x1E140C;

// A level without a clock (the relax mode's, one whose green time is 0) shows no empty groove,
// which would read as the time run out: only the plate that the caption stands on. (The faint
// seam that the filtering brings over from the groove's frame above does not count.)
TEST_F(HudLook, AHiddenClockLeavesNoGrooveOnlyThePlateUnderTheCaption) {
    HudFrames frames(1366);
    ASSERT_TRUE(frames.Started());
    Game::HUD hud(1);
    hud.Build({});
    hud.HideTimeBar();
    const PixelBox caption = frames.Drawn(hud, {hud.levelCaption_});
    ASSERT_FALSE(caption.Empty());
    const test::BackBufferPixels drawn = frames.Draw(hud);
    hud.timeBarBack_->SetVisible(false);
    const test::BackBufferPixels without = frames.Draw(hud);
    hud.timeBarBack_->SetVisible(true);
    PixelBox back;
    int groove = 0;
    for (int y = 0; y < HudFrames::kRows; ++y)
        for (int x = 0; x < frames.Width(); ++x)
            if (!CloseTo(drawn.Rgb(x, y), without.Rgb(x, y))) {
                back.Add(x, y);
                groove += drawn.Rgb(x, y) == kGroove;
            }
    ASSERT_FALSE(back.Empty());
    EXPECT_EQ(groove, 0) << "pixels of the empty groove";
    const int captionWidth = caption.right - caption.left + 1, plateWidth = back.right - back.left + 1;
    EXPECT_LE(plateWidth, 2 * captionWidth)
        << "the plate runs from " << back.left << " to " << back.right << " around the caption from "
        << caption.left << " to " << caption.right;
    EXPECT_LE(back.left, caption.left);
    EXPECT_EQ(ExpectTextsStandOut(frames, hud, "the clock hidden", {hud.levelCaption_}), 1);
}

// The sun lies 13 pixels left of the clock bar, which starts at a narrow screen's left edge.
TEST_F(HudLook, TheSunStandsWholeOnANarrowScreenAsOnAWideOne) {
    std::vector<int> sunPixels;
    for (int width : {1366, 1024}) {
        HudFrames frames(width);
        ASSERT_TRUE(frames.Started());
        Game::HUD hud(11);
        hud.Build({});
        const PixelBox sun = frames.Drawn(hud, {hud.sunHolder_});
        ASSERT_FALSE(sun.Empty()) << width;
        EXPECT_GT(sun.left, 0) << "the sun runs into the screen's left edge at " << width << " wide";
        sunPixels.push_back(sun.count);
    }
    EXPECT_EQ(sunPixels[1], sunPixels[0]) << "pixels of the sun shown at 1024 wide, against 1366";
}

// The frost pictures stand on the strip while the clock bonus runs: nothing of them, nor of
// anything else the HUD draws then, lies over the field below it.
TEST_F(HudLook, TheFrostStaysOnTheStripOnANarrowScreenAsOnAWideOne) {
    for (int width : {1366, 1024}) {
        HudFrames frames(width);
        ASSERT_TRUE(frames.Started());
        Game::HUD hud(11);
        hud.Build({});
        hud.OnBonusIconArrived();
        hud.GetRoot()->Update(0.5f);  // the frost has faded in
        const int stripRows = hud.topBar_->GetSprite().GetCurrentFrame().Height;
        ASSERT_LT(stripRows, HudFrames::kRows);
        const PixelBox frost = frames.Drawn(hud, {hud.snowflake_, hud.snowflakeMesh_, hud.snowflakeTop_});
        ASSERT_FALSE(frost.Empty()) << width;
        EXPECT_LT(frost.bottom, stripRows) << width << " wide: the snowflake reaches row " << frost.bottom;
        const test::BackBufferPixels drawn = frames.Draw(hud);
        int below = 0;
        for (int y = stripRows; y < HudFrames::kRows; ++y)
            for (int x = 0; x < width; ++x)
                if (drawn.Rgb(x, y) != HudFrames::kUnder) ++below;
        EXPECT_EQ(below, 0) << width << " wide: pixels drawn below the strip";
    }
}

}  // namespace
