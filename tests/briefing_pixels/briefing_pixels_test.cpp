// The briefing drawn on the offscreen OpenGL context over a white level: the spotlight's clear
// rectangle and the darkened rest, and the master's scroll opened half way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/media/render/renderer.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/grid/grid_object.h"
#include "src/shell/game_context.h"
#include "src/shell/level_start_screen.h"
#include "src/shell/profile.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

struct LevelStartScreenProbe {
    static float& MasterWidth(LevelStartScreen& briefing) { return briefing.master_.width; }
    // Both scrolls wide open, each with the line.
    static void OpenBoth(LevelStartScreen& briefing, const std::string& line) {
        for (auto* scroll : {&briefing.master_, &briefing.slave_}) {
            scroll->width = scroll->baseSize.x;
            scroll->text->SetText(line);
        }
    }
    struct Scroll {
        Engine::SpriteActor *base, *end;
        Engine::RichText* text;
    };
    static Scroll Master(LevelStartScreen& briefing) {
        return {briefing.master_.base, briefing.master_.end, briefing.master_.text};
    }
    static Scroll Slave(LevelStartScreen& briefing) {
        return {briefing.slave_.base, briefing.slave_.end, briefing.slave_.text};
    }
    static void SkipToTasks(LevelStartScreen& briefing) { briefing.SkipToTasks(); }
    static Engine::RichText& TaskLabel(LevelStartScreen& briefing) { return *briefing.taskLabelText_; }
    static Engine::RichText& TaskList(LevelStartScreen& briefing) { return *briefing.taskListText_; }
    static Engine::RichText& Prompt(LevelStartScreen& briefing) { return *briefing.panelText_; }
    static Game::GridObject& TaskPanel(LevelStartScreen& briefing) { return *briefing.taskPanel_; }
};

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kScroll = 0x6A2E2A;
// The spotlight's clear rectangle: the ray picture (296 x 590) less its one-pixel frame.
const Deku2D::Vector2 kRay{300.0f, 100.0f};

// The box around the pixels an actor draws: those that change when it alone is hidden.
struct Drawn {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool Empty() const { return right < 0; }
};

class BriefingPixels : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
        // The two tasks of level 1_03, one row much longer than the other.
        Game::LevelSettings settings;
        for (const char* task : {"LEVEL1_03_TASK_BANK", "LEVEL1_03_TASK_GAP"}) {
            settings.Tasks.emplace_back();
            settings.Tasks.back().Text = task;
        }
        briefing_ = std::make_unique<LevelStartScreen>(0, settings, kRay, settings.Avatar, [] {});
        // Past the fade from black and the first scroll's opening.
        for (int i = 0; i < 40; ++i) briefing_->Update(16);
    }
    void TearDown() override {
        briefing_.reset();
        grDone(false);
        *GetCurrentProfile() = Profile{};
    }
    Drawn DrawnBy(Engine::Actor& actor) {
        Draw();
        const test::BackBufferPixels shown = backBuffer_;
        actor.SetVisible(false);
        Draw();
        actor.SetVisible(true);
        Drawn drawn;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (shown.Rgb(x, y) != backBuffer_.Rgb(x, y)) {
                    drawn.left = std::min(drawn.left, x);
                    drawn.right = std::max(drawn.right, x);
                    drawn.top = std::min(drawn.top, y);
                    drawn.bottom = std::max(drawn.bottom, y);
                }
        return drawn;
    }
    void Draw() {
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(grBeginFrame());
            grFillRect(0, 0, 1024, 768, 0xFFFFFFFF);
            briefing_->Render();
            grEndScene();
            backBuffer_.Read();
            grPresent();
        }
    }

    test::OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
    std::unique_ptr<LevelStartScreen> briefing_;
};

uint32_t Red(uint32_t rgb) {
    return rgb >> 16;
}

// The frame's dark pixel, stretched with the texture filter, shades the rest by 40 to 70 percent.
TEST_F(BriefingPixels, TheSpotlightLeavesTheRayClearAndDarkensTheRest) {
    Draw();
    EXPECT_EQ(backBuffer_.Rgb(450, 600), kWhite) << "inside the ray";
    for (const auto& [x, y] :
         {std::pair{900, 600}, std::pair{100, 720}, std::pair{290, 400}, std::pair{610, 400}})
        EXPECT_LT(Red(backBuffer_.Rgb(x, y)), 0xC0u) << x << "," << y << " outside the ray";
}

TEST_F(BriefingPixels, TheHalfOpenMasterScrollShowsTheLeftHalfOfItsPicture) {
    LevelStartScreenProbe::MasterWidth(*briefing_) = 256.0f;
    Draw();
    // The master's scroll stands at (40, 40); its strip's dyed band runs across its middle.
    EXPECT_EQ(backBuffer_.Rgb(40 + 100, 40 + 64), kScroll) << "the open half";
    EXPECT_EQ(backBuffer_.Rgb(40 + 400, 40 + 64), kWhite) << "the rolled-up half shows the level";
}

// Each line, wrapped at its scroll's width, stays clear of the scroll's fixed rod and of its
// rolled end: the master's rod is on the left, the slave's on the right (their pictures'
// rods: 4 to 20 and 491 to 507).
TEST_F(BriefingPixels, EachLineStandsBetweenItsScrollsRollers) {
    LevelStartScreenProbe::OpenBoth(*briefing_,
                                    "The road to the valley is blocked. Clear it before nightfall!");
    Draw();
    struct Case {
        const char* what;
        LevelStartScreenProbe::Scroll scroll;
        bool rodLeft;
    };
    for (const Case& c : {Case{"master", LevelStartScreenProbe::Master(*briefing_), true},
                          Case{"slave", LevelStartScreenProbe::Slave(*briefing_), false}}) {
        const float base = c.scroll.base->GetRenderState().Position.x;
        const float endLeft = c.scroll.end->GetRenderState().Position.x;
        const float endRight = endLeft + c.scroll.end->GetSize().x;
        const float left = c.rodLeft ? base + 20.0f : endRight, right = c.rodLeft ? endLeft : base + 491.0f;
        ASSERT_FALSE(c.scroll.text->GetTextParts().empty());
        for (const Engine::TextActor* word : c.scroll.text->GetTextParts()) {
            const float x = word->GetRenderState().Position.x;
            // The trailing blank of a word may touch a roller.
            const float width =
                word->Size.x - word->Size.x / static_cast<float>(word->GetDisplayText().size());
            EXPECT_GE(x, left + 4.0f) << c.what << ": \"" << word->GetDisplayText() << "\"";
            EXPECT_LE(x + width, right - 4.0f) << c.what << ": \"" << word->GetDisplayText() << "\"";
        }
    }
}

// The task panel's title lies clear of the light band along the panel's top, and each task
// row, long or short, starts at the title's left edge.
TEST_F(BriefingPixels, TheTaskTitleStandsClearOfTheBandAndTheRowsLineUpUnderIt) {
    LevelStartScreenProbe::SkipToTasks(*briefing_);
    for (int i = 0; i < 60; ++i) briefing_->Update(16);
    Draw();
    const Engine::RichText& title = LevelStartScreenProbe::TaskLabel(*briefing_);
    ASSERT_FALSE(title.GetTextParts().empty());
    const Engine::TextActor& word = *title.GetTextParts().front();
    const int left = static_cast<int>(word.GetRenderState().Position.x);
    const int top = static_cast<int>(word.GetRenderState().Position.y);
    // The band's colour (tools/make_level_start_images.py): the light tone of the panel's blue.
    constexpr uint32_t kBand = 0x7D97B7;
    int band = 0;
    for (int y = top; y < top + static_cast<int>(word.Size.y); ++y)
        for (int x = left; x < left + static_cast<int>(word.Size.x); ++x)
            band += backBuffer_.Rgb(x, y) == kBand ? 1 : 0;
    EXPECT_EQ(band, 0) << "band pixels under the title at (" << left << ", " << top << ")";
    const Drawn titleDrawn = DrawnBy(LevelStartScreenProbe::TaskLabel(*briefing_));
    ASSERT_FALSE(titleDrawn.Empty());
    Engine::RichText& rows = LevelStartScreenProbe::TaskList(*briefing_);
    ASSERT_EQ(rows.GetInlineActors().size(), 2u);
    ASSERT_GT(rows.GetTextParts().size(), 8u) << "rows of different lengths";
    for (Engine::SpriteActor* bullet : rows.GetInlineActors()) {
        const Drawn drawn = DrawnBy(*bullet);
        ASSERT_FALSE(drawn.Empty()) << "a bullet is not drawn";
        EXPECT_NEAR(drawn.left, titleDrawn.left, 3) << "the bullet of the row at y " << drawn.top;
    }
}

// "Click to begin" stands in the middle of the panel, in any language's width.
TEST_F(BriefingPixels, ThePromptIsCentredOnThePanel) {
    LevelStartScreenProbe::SkipToTasks(*briefing_);
    for (int i = 0; i < 60; ++i) briefing_->Update(16);
    const Drawn drawn = DrawnBy(LevelStartScreenProbe::Prompt(*briefing_));
    ASSERT_FALSE(drawn.Empty());
    const float centre = LevelStartScreenProbe::TaskPanel(*briefing_).GetRenderState().Position.x;
    EXPECT_NEAR((drawn.left + drawn.right) / 2.0f, centre, 3.0f)
        << "drawn from " << drawn.left << " to " << drawn.right;
}

}  // namespace
