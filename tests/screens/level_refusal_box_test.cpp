// The box that refuses a level file, drawn on the offscreen OpenGL context at both logical
// widths: every line of a refusal with a long path, long findings and more lines than the box
// holds is drawn inside the box's board, a paragraph cut with "..." and the count of the
// findings left to the log whole; several long findings each keep their first words; the box
// speaks the player's language, of a missing file too; Ok (or Enter, or Esc) closes the box and
// runs its action once.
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
#include "src/level/check/level_refusal.h"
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

TEST_F(LevelRefusalBox,
       EveryLineStandsInsideTheBoardAtBothWidthsACutOneEndsVisiblyAndTheCountComesLastWhole) {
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
        // Three findings shown, two left to the log: the count line comes last, whole.
        EXPECT_EQ(lines.back()->GetDisplayText(), "(2 more in the log)");
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](Engine::TextActor* line) {
            return line->GetDisplayText().ends_with("...");
        })) << "no paragraph is cut";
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

// Several long findings share the box: each keeps its first words, and the line that counts the
// findings left to the log is drawn whole on the board.
TEST_F(LevelRefusalBox, SeveralLongFindingsEachKeepTheirFirstWordsAndTheCountLineIsDrawnWhole) {
    test::OffscreenWindow window(1024, 768);
    test::ScreenHarness harness;
    grDone(false);
    ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window.Get()), 0);
    Game::LevelRefusal refusal{"level1_02.json", {}};
    const std::string tail =
        " stands on a cell outside the level's grid, which holds thirty by thirty cells "
        "and no more, so the object cannot be placed and the level cannot start at all";
    for (const char* object : {"Tree_1", "Stone_2", "Bush_3", "Farm_4"})
        refusal.findings.push_back(std::string("the object ") + object + tail);
    auto* box = harness.Open(new LevelRefusalScreen(refusal, [] {}));
    harness.Step(30);
    std::vector<std::string> texts;
    for (Engine::TextActor* line : box->GetLines()) texts.push_back(line->GetDisplayText());
    for (const char* object : {"Tree_1", "Stone_2", "Bush_3"})
        EXPECT_TRUE(std::any_of(
            texts.begin(), texts.end(),
            [&](const std::string& text) { return text.rfind(std::string("the object ") + object, 0) == 0; }))
            << object << "'s finding is not shown";
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "(1 more in the log)");
    auto* board = Engine::Utils::FindNamed<Engine::SpriteActor>(*box->GetRoot(), "image");
    ASSERT_NE(board, nullptr);
    const int boardLeft = static_cast<int>(board->GetRenderState().Position.x);
    const Drawn count = DrawnBy(*box->GetLines().back(), 1024);
    ASSERT_FALSE(count.Empty()) << "the count line is not drawn";
    EXPECT_GE(count.left, boardLeft + 12);
    EXPECT_LE(count.right, boardLeft + static_cast<int>(board->GetSize().x) - 12);
}

// A level whose file is not there is told so in the player's language, not in the check's words.
TEST_F(LevelRefusalBox, AMissingLevelIsToldInThePlayersLanguage) {
    test::ScreenHarness harness;
    struct Case {
        int language;
        const char* text;
    };
    for (const Case& c : {Case{1, "Das Level res/json/Levels/level1_99.json gibt es nicht."},
                          Case{0, "The level res/json/Levels/level1_99.json is not there."}}) {
        GetCurrentProfile()->lang = c.language;
        Game::LevelRefusal refusal;
        ASSERT_FALSE(
            Game::AcceptLevelFile("res/json/Levels/level1_99.json", "level1_99.json", nullptr, &refusal));
        auto* box = harness.Open(new LevelRefusalScreen(refusal, [] {}));
        harness.Step();
        std::string shown;
        for (Engine::TextActor* line : box->GetLines())
            shown += (shown.empty() ? "" : " ") + line->GetDisplayText();
        EXPECT_EQ(shown, c.text);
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
