// The briefing over the sample level: the dialogue on the scrolls, the task panel, its skip,
// the known dialogue, and the comets the close sends to the HUD.
#include "src/shell/level_start_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "src/engine/button.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite.h"
#include "src/engine/utils/crop_sprite_columns.h"
#include "src/grid/grid_object.h"
#include "src/shell/profile.h"
#include "src/widgets/resource_front_end.h"
#include "tests/support/level_harness.h"

// Drives the briefing window through presses, clicks and frame steps, and after each checks its
// scrolls, its task panel, the profile and the level behind it. The probe reads the window's inner
// state, while the fixture builds a harness on the sample level and keeps a pointer to the
// briefing it opened. A dialogue test runs Open, Settle, Press, because a press counts only once
// both scrolls are idle. The profile and the screen width are globals shared by the tests, so the
// fixture puts them back.
struct LevelStartScreenProbe {
    static int Lines(const LevelStartScreen& b) { return static_cast<int>(b.lines_.size()); }
    static const std::vector<DialogueLine>& Dialogue(const LevelStartScreen& b) { return b.lines_; }
    static int LineIndex(const LevelStartScreen& b) { return b.lineIndex_; }
    static int MasterState(const LevelStartScreen& b) { return b.master_.state; }
    static int SlaveState(const LevelStartScreen& b) { return b.slave_.state; }
    static bool PanelShown(const LevelStartScreen& b) { return b.taskPanel_->IsVisible(); }
    static Deku2D::Vector2 PanelPosition(const LevelStartScreen& b) { return b.taskPanel_->GetPosition(); }
    static const Engine::RichText& TaskList(const LevelStartScreen& b) { return *b.taskListText_; }
    static const Engine::RichText& MasterText(const LevelStartScreen& b) { return *b.master_.text; }
    static bool AtRest(const LevelStartScreen& b) {
        return b.master_.state == LevelStartScreen::kIdle && b.slave_.state == LevelStartScreen::kIdle;
    }
};

namespace {

using Probe = LevelStartScreenProbe;
// By the file name rule this is level index 0, the index that the tests pass to DialogShowed and
// GetLevelRecord.
constexpr const char* kSampleLevel = "res/json/levels/level1_01.json";
constexpr int kSpaceKey = 32;

// The flags lie in one flat array, a block of LEVEL_COUNT per game mode: mode value 2 and level 3
// read element 2 * LEVEL_COUNT + 3. The mode is the profile's current one.
bool DialogShowed(int level) {
    Profile& profile = *GetCurrentProfile();
    return profile.dialogShowed[static_cast<int>(profile.mode) * LEVEL_COUNT + level];
}

class Briefing : public ::testing::Test {
protected:
    void SetUp() override { *GetCurrentProfile() = Profile{}; }
    // Runs after a failed assertion too, so a test that stops halfway still leaves the next one a
    // fresh profile and the usual width.
    void TearDown() override {
        *GetCurrentProfile() = Profile{};
        VirtualScreenWidth = 1024;
    }

    // Anything the opening depends on, such as the screen width, has to be set before this call,
    // as the harness builds the level and its briefing here.
    void Open() {
        level_ = std::make_unique<test::LevelHarness>(kSampleLevel);
        ASSERT_NE(level_->Screen(), nullptr);
        briefing_ = level_->Briefing();
        ASSERT_NE(briefing_, nullptr);
    }
    // The pointer goes to the bottom left corner first, away from "SkipBtn", so the press counts
    // as one on the briefing itself. The key is handed straight to the window; tests that need the
    // screen's own routing use the harness's Click instead.
    void Press(int key = test::LevelHarness::kLeftButton) {
        level_->MoveTo({8.0f, 760.0f});
        briefing_->OnKeyPressed(key);
    }
    // Both scrolls must be idle, not just the speaker's: one closes or hands over while the other
    // opens, and a press in between is ignored.
    void Settle() {
        level_->StepUntil([this] { return Probe::AtRest(*briefing_); }, 120, "the scrolls' rest");
    }
    // The step after the click lets the briefing act on it before a test looks at the panel.
    void ClickSkip() {
        level_->Click(test::LevelHarness::HitPoint(*briefing_->GetButton("SkipBtn")));
        level_->Step();
    }

    std::unique_ptr<test::LevelHarness> level_;
    // Points into the level's window and is not to be used once the briefing has closed. The waits
    // for the close therefore ask level_->Briefing() afresh.
    LevelStartScreen* briefing_ = nullptr;
};

// Ten levels make an episode and both numbers count from 1: index 9 is still episode 1, level 10,
// and index 40 is the first level of episode 5.
TEST(BriefingDialogue, TheKeyPrefixNamesEpisodeAndLevel) {
    const std::pair<int, const char*> cases[] = {{0, "START_1_01_"}, {9, "START_1_10_"}, {40, "START_5_01_"}};
    for (const auto& [index, prefix] : cases)
        EXPECT_EQ(LevelStartScreen::DialoguePrefix(index), prefix) << index;
}

TEST_F(Briefing, TheDialoguePassesBetweenTheScrollsAndTheLastPressOpensThePanel) {
    Open();
    ASSERT_EQ(Probe::Lines(*briefing_), 2);
    EXPECT_EQ(Probe::Dialogue(*briefing_)[0].speaker, 0);
    EXPECT_EQ(Probe::Dialogue(*briefing_)[1].speaker, 1);
    EXPECT_EQ(Probe::MasterState(*briefing_), LevelStartScreen::kOpening);
    EXPECT_EQ(Probe::SlaveState(*briefing_), LevelStartScreen::kClosing);
    Press();
    EXPECT_EQ(Probe::LineIndex(*briefing_), 0) << "a press while the scrolls move";
    Settle();
    Press(kSpaceKey);
    EXPECT_EQ(Probe::LineIndex(*briefing_), 0) << "Space";
    Press();
    EXPECT_EQ(Probe::LineIndex(*briefing_), 1);
    EXPECT_EQ(Probe::MasterState(*briefing_), LevelStartScreen::kHandingOver);
    EXPECT_EQ(Probe::SlaveState(*briefing_), LevelStartScreen::kOpening);
    Settle();
    // Showing the last line is not enough to mark the dialogue as read; that takes the press that
    // goes past it.
    EXPECT_FALSE(DialogShowed(0));
    Press();
    EXPECT_TRUE(DialogShowed(0)) << "the press after the last line";
    level_->Step();
    EXPECT_TRUE(Probe::PanelShown(*briefing_));
    // The level stays in Idle behind the panel and starts to play only when the next press closes
    // the briefing.
    EXPECT_EQ(level_->Screen()->state_, GameScreen::Idle);
    Press();
    level_->StepUntil([this] { return level_->Briefing() == nullptr; }, 3, "the close");
    EXPECT_EQ(level_->Screen()->state_, GameScreen::Playing);
}

// On a wide window the briefing's layer stands 171 pixels in: a click in either side band still
// moves it on, and closes it at the end.
TEST_F(Briefing, AClickInEitherSideBandOfAWideWindowMovesItOn) {
    // Set before Open, so that the briefing is laid out for this width. With (1366 - 1024) / 2 =
    // 171, the bands run from 0 to 171 and from 1195 to 1366.
    VirtualScreenWidth = 1366;
    Open();
    Settle();
    // Click sends the press through the screen, which Press would bypass, so this also checks that
    // a point outside the briefing's layer reaches it.
    level_->Click({8.0f, 760.0f});
    EXPECT_EQ(Probe::LineIndex(*briefing_), 1) << "the left band";
    Settle();
    level_->Click({1360.0f, 760.0f});
    EXPECT_EQ(Probe::LineIndex(*briefing_), 2) << "the right band";
    // The second click went past the last of the two lines; this step brings up the panel that the
    // third click closes.
    level_->Step();
    level_->Click({8.0f, 20.0f});
    level_->StepUntil([this] { return level_->Briefing() == nullptr; }, 3, "the close");
}

TEST_F(Briefing, SkipShowsThePanelWithoutMarkingTheDialogueRead) {
    Open();
    // There is no Settle before it: unlike a press, the skip works while the scrolls are still
    // moving.
    ClickSkip();
    EXPECT_EQ(Probe::LineIndex(*briefing_), Probe::Lines(*briefing_));
    EXPECT_TRUE(Probe::PanelShown(*briefing_));
    EXPECT_FALSE(briefing_->GetButton("SkipBtn")->IsVisible());
    EXPECT_FALSE(DialogShowed(0));
}

// The pointer rests where "SkipBtn" was: the known dialogue still opens on the panel.
TEST_F(Briefing, AFinishedLevelOpensOnThePanelWhateverThePointerIsOver) {
    // Written before the harness exists, since the briefing chooses between dialogue and panel
    // from the record as it opens.
    GetCurrentProfile()->GetLevelRecord(0)->compl_ = 2;
    level_ = std::make_unique<test::LevelHarness>(kSampleLevel);
    ASSERT_NE(level_->Screen(), nullptr);
    briefing_ = level_->Briefing();
    ASSERT_NE(briefing_, nullptr);
    level_->MoveTo({890.0f, 714.0f});
    level_->Step();
    EXPECT_EQ(Probe::LineIndex(*briefing_), Probe::Lines(*briefing_));
    EXPECT_TRUE(Probe::PanelShown(*briefing_));
    Press();
    level_->StepUntil([this] { return level_->Briefing() == nullptr; }, 3, "the close");
    EXPECT_EQ(level_->Screen()->state_, GameScreen::Playing);
}

TEST_F(Briefing, ThreeTasksGiveThreeBulletsAndThreeCometsToTheirHudLines) {
    level_ = std::make_unique<test::LevelHarness>(kSampleLevel);
    GameScreen* screen = level_->Screen();
    ASSERT_NE(screen, nullptr);
    level_->CloseBriefing();
    // Closing the level's own briefing may have sent comets already; without this they would add
    // to the three counted below.
    screen->briefingComets_.clear();
    Game::LevelSettings& settings = screen->grid_->LevelSettings;
    // Copies of the first task fill the list up to three, so the level needs at least one. The HUD
    // is refreshed next, to have three lines for the comets to aim at.
    settings.Tasks.resize(3, settings.Tasks.front());
    screen->RefreshHudTasks();
    int closes = 0;
    briefing_ = new LevelStartScreen(0, settings, {0.0f, 0.0f}, settings.Avatar, [&closes] { ++closes; });
    screen->AddChildWindow(briefing_);
    ClickSkip();
    // Bullet positions are relative to the panel. They and the panel's position are read now
    // because the close takes the briefing away.
    const std::vector<Deku2D::Vector2> bullets =
        LevelStartScreen::GetInlineActorPositions(Probe::TaskList(*briefing_));
    ASSERT_EQ(bullets.size(), 3u);
    EXPECT_LT(bullets[0].y, bullets[1].y);
    EXPECT_LT(bullets[1].y, bullets[2].y);
    const Deku2D::Vector2 panel = Probe::PanelPosition(*briefing_);
    Press();
    level_->StepUntil([this] { return level_->Briefing() == nullptr; }, 3, "the close");
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(screen->briefingComets_.size(), 3u);
    // Each comet leaves its bullet for its own HUD line.
    std::vector<Deku2D::Vector2> targets;
    for (int i = 0; i < 3; ++i) {
        const GameScreen::CometFlight& flight = screen->briefingComets_[static_cast<size_t>(i)];
        EXPECT_NEAR(flight.start.y, bullets[static_cast<size_t>(i)].y + panel.y, 0.5f) << i;
        // The end of a flight is its start plus direction times distance: from x 100 with
        // direction 0.6 and distance 50 it ends at 130.
        targets.push_back({flight.start.x + flight.direction.x * flight.distance,
                           flight.start.y + flight.direction.y * flight.distance});
    }
    // The HUD's task lines stand side by side.
    EXPECT_LT(targets[0].x, targets[1].x);
    EXPECT_LT(targets[1].x, targets[2].x);
}

// The layout leaves the task list and the scrolls' lines empty, so they measure nothing: their
// lines still fill the panel and the scroll, where a zero limit broke after every word.
TEST_F(Briefing, TaskAndDialogueLinesBreakOnlyWhereThePictureEnds) {
    Open();
    Settle();
    // A null item in the rich text stands for a line break, so counting nulls counts breaks.
    const auto lines = [](const Engine::RichText& text) {
        int breaks = 0;
        for (const Engine::TransformActor* item : text.GetItems()) breaks += item == nullptr ? 1 : 0;
        return breaks;
    };
    const Engine::RichText& master = Probe::MasterText(*briefing_);
    // Three words are the least that make the next check tell: 3 / 2 is 1, so no break is allowed,
    // while a break after every word would give at least two.
    ASSERT_GE(master.GetTextParts().size(), 3u);
    EXPECT_LT(lines(master), static_cast<int>(master.GetTextParts().size()) / 2);
    ClickSkip();
    const Engine::RichText& tasks = Probe::TaskList(*briefing_);
    ASSERT_GE(tasks.GetTextParts().size(), 3u);  // "Open the road"
    for (Engine::TextActor* word : tasks.GetTextParts())
        EXPECT_FLOAT_EQ(word->GetPosition().y, tasks.GetTextParts().front()->GetPosition().y)
            << word->GetText();
}

// The master's scroll opened to its first width, and the slave's, opened from the right edge.
TEST(CropSpriteColumns, EveryFrameShowsTheBandOfItsTexture) {
    test::LevelHarness level(kSampleLevel);  // the manifest's textures
    struct Band {
        float x0, x1, h;
    };
    for (const Band& band : {Band{0.0f, 201.0f, 128.0f}, Band{364.0f, 512.0f, 64.0f}}) {
        // Taken anew for each band, because the crop changes the sprite in place and the second
        // band must start from the full picture.
        Engine::Sprite sprite = Game::ResourceFrontEnd::GetManifest().GetSprite("LEVEL_START_MASTER_SCROLL");
        ASSERT_FALSE(sprite.Frames().empty());
        // The expected U and V values divide by 512 and 128, so the texture's width and the
        // frame's height are confirmed first. The second band gives U 364 / 512 = 0.711, USize 148
        // / 512 = 0.289 and VSize 64 / 128 = 0.5.
        ASSERT_EQ(sprite.Frames()[0].GetTexture().GetWidth(), 512);
        ASSERT_FLOAT_EQ(sprite.Frames()[0].Height, 128.0f);
        Engine::Utils::CropSpriteColumns(sprite, band.x0, band.x1, band.h);
        for (const Engine::Frame& frame : sprite.Frames()) {
            EXPECT_FLOAT_EQ(frame.Width, band.x1 - band.x0);
            EXPECT_FLOAT_EQ(frame.Height, band.h);
            EXPECT_FLOAT_EQ(frame.U, band.x0 / 512.0f);
            EXPECT_FLOAT_EQ(frame.USize, (band.x1 - band.x0) / 512.0f);
            EXPECT_FLOAT_EQ(frame.V, 0.0f);
            EXPECT_FLOAT_EQ(frame.VSize, band.h / 128.0f);
        }
    }
}

}  // namespace
