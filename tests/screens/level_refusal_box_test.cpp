// The box that refuses a level file, drawn on the offscreen OpenGL context at both logical
// widths: every line of a refusal with a long path, long findings and more lines than the box
// holds is drawn inside the box's board, the last shown cut with "...", in the player's
// language; Ok (or Enter, or Esc) closes the box and runs its action once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/render/renderer.h"
#include "src/engine/button.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/shell/game_context.h"
#include "src/shell/level_refusal_screen.h"
#include "tests/screens/screen_harness.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

namespace {

struct Drawn {
    int left = 1 << 30, right = -1;
    bool Empty() const { return right < 0; }
};

Game::LevelRefusal LongRefusal() {
    Game::LevelRefusal refusal;
    refusal.path = "/home/player/levels/" + std::string(150, 'x') + "/level1_02.json";
    refusal.findings = {
        "the object \"Tree_1\" stands on the cell (12, 40), which lies outside the level's grid of 30 by 30 "
        "cells",
        std::string(120, 'W') + " is no template",
        "the level has no camp",
        "the slot \"Slot_1\" names a template outside its folder",
        "the level's tasks name \"Stone_9\", which is not in the level",
    };
    return refusal;
}

class LevelRefusalBox : public testing::Test {
protected:
    void TearDown() override {
        VirtualScreenWidth = 1024;
        *GetCurrentProfile() = Profile{};
    }
    // The screen's pixels that change when the actor alone is hidden, as a column range.
    Drawn DrawnBy(Engine::Actor& actor, int width) {
        const test::BackBufferPixels shown = Frame(width);
        actor.SetVisible(false);
        const test::BackBufferPixels hidden = Frame(width);
        actor.SetVisible(true);
        Drawn drawn;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < width; ++x)
                if (shown.Rgb(x, y) != hidden.Rgb(x, y)) {
                    drawn.left = std::min(drawn.left, x);
                    drawn.right = std::max(drawn.right, x);
                }
        return drawn;
    }
    test::BackBufferPixels Frame(int width) {
        test::BackBufferPixels pixels;
        EXPECT_TRUE(grBeginFrame());
        grFillRect(0, 0, static_cast<float>(width), 768, 0xFF000000);
        RootWindow->Render();
        grEndScene();
        pixels.Read();
        grPresent();
        return pixels;
    }
};

TEST_F(LevelRefusalBox, EveryLineStandsInsideTheBoardAtBothWidthsAndTheLastShownIsCutVisibly) {
    for (const int width : {1366, 1024}) {
        SCOPED_TRACE(width);
        VirtualScreenWidth = width;
        test::OffscreenWindow window(width, 768);
        test::ScreenHarness harness;
        grDone(false);
        ASSERT_EQ(grInit(width, 768, 32, 0, 1, window.Get()), 0);
        auto* box = harness.Open(new LevelRefusalScreen(LongRefusal(), [] {}));
        harness.Step(30);
        auto* board = Engine::Utils::FindNamed<Engine::SpriteActor>(*box->GetRoot(), "image");
        ASSERT_NE(board, nullptr);
        const int boardLeft = static_cast<int>(board->GetRenderState().Position.x);
        const int boardRight = boardLeft + static_cast<int>(board->GetSize().x);
        ASSERT_GE(boardLeft, 0);
        ASSERT_LE(boardRight, width);
        const std::vector<Engine::TextActor*>& lines = box->GetLines();
        // The long path and the long word break across lines; the lines past the box's last are cut.
        ASSERT_GE(lines.size(), 8u);
        EXPECT_TRUE(lines.back()->GetDisplayText().ends_with("...")) << lines.back()->GetDisplayText();
        EXPECT_EQ(lines[0]->GetDisplayText(), "The level");
        EXPECT_EQ(lines[1]->GetDisplayText().rfind("/home/player/levels/xxx", 0), 0u);
        const float lineBottom = lines.back()->GetRenderState().Position.y + lines.back()->GetSize().y;
        const auto* ok = box->GetButton("Ok");
        EXPECT_LT(lineBottom, ok->GetRenderState().Position.y) << "the lines reach the Ok button";
        for (Engine::TextActor* line : lines) {
            const Drawn drawn = DrawnBy(*line, width);
            ASSERT_FALSE(drawn.Empty()) << "\"" << line->GetDisplayText() << "\" is not drawn";
            EXPECT_GE(drawn.left, boardLeft + 12) << "\"" << line->GetDisplayText() << "\"";
            EXPECT_LE(drawn.right, boardRight - 12) << "\"" << line->GetDisplayText() << "\"";
        }
    }
}

TEST_F(LevelRefusalBox, SpeaksThePlayersLanguage) {
    test::OffscreenWindow window(1024, 768);
    test::ScreenHarness harness;
    grDone(false);
    ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window.Get()), 0);
    struct Case {
        int language;
        const char *title, *first;
    };
    for (const Case& c : {Case{1, "Leveldatei", "Das Level a.json kann nicht gespielt werden:"},
                          Case{2, "Fichier de niveau", "Le niveau a.json ne peut pas être joué :"},
                          Case{0, "Level file", "The level a.json cannot be played:"}}) {
        GetCurrentProfile()->lang = c.language;
        Game::LevelRefusal refusal{"a.json", {"the level has no camp"}};
        auto* box = harness.Open(new LevelRefusalScreen(refusal, [] {}));
        harness.Step(30);
        Engine::Button* title = box->GetButton("Title");
        EXPECT_EQ(title->GetText(), c.title);
        auto* titleText = Engine::Utils::FindNamed<Engine::TextActor>(*title, "text");
        ASSERT_NE(titleText, nullptr);
        EXPECT_FALSE(DrawnBy(*titleText, 1024).Empty()) << "the title is not drawn";
        ASSERT_FALSE(box->GetLines().empty());
        EXPECT_EQ(box->GetLines().front()->GetDisplayText(), c.first);
    }
}

// Ok, Enter and Esc answer the box; a second press before it has gone runs nothing more.
TEST_F(LevelRefusalBox, OkEnterAndEscCloseTheBoxOverItsWindowAndRunTheActionOnce) {
    constexpr int kClick = 0, kEnter = 13, kEsc = 27;
    for (const int answer : {kClick, kEnter, kEsc}) {
        SCOPED_TRACE(answer);
        test::ScreenHarness harness;
        auto* below = harness.Open(new Engine::Window);
        int oks = 0;
        auto* box =
            new LevelRefusalScreen(Game::LevelRefusal{"a.json", {"the level has no camp"}}, [&] { ++oks; });
        below->AddChildWindow(box);
        harness.Step();
        const Deku2D::Vector2 ok = test::ScreenHarness::HitPoint(*box->GetButton("Ok"));
        harness.MoveTo(ok);
        for (int press = 0; press < 2; ++press) {
            if (answer == kClick) {
                harness.Click(ok);
            } else {
                harness.Press(answer);
                harness.Release(answer);
            }
        }
        EXPECT_EQ(oks, 0) << "the action runs after the press's handling";
        harness.Step(3);
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(below->GetChildWindowCount(), 0);
        EXPECT_EQ(harness.Screen(), below);
    }
}

}  // namespace
