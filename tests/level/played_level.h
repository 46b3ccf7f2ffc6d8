#pragma once
// A sample level opened as the player plays it: the briefing closed, the level running, the
// cursors made; and the rows of its hover tooltip read back as drawn texts.
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/level/game_screen.h"
#include "src/shell/cursors.h"
#include "src/widgets/tooltip.h"
#include "tests/support/level_harness.h"

namespace test {

// The counts of the tooltip row that the key opens (" 3", ", 2"), empty without that row.
inline std::vector<std::string> TooltipRow(const Game::Tooltip& tooltip, const std::string& key) {
    std::vector<std::string> row;
    bool inRow = false;
    for (Engine::Actor* item : tooltip.GetItems()) {
        auto* text = mflect::object_as<Engine::TextActor>(item);
        if (text == nullptr) continue;
        const std::string shown = text->GetText();
        const bool count = !shown.empty() && (shown[0] == ' ' || shown[0] == ',');
        if (inRow && !count) break;
        if (inRow) row.push_back(shown);
        if (shown == Localize(key)) inRow = true;
    }
    return row;
}

class PlayedLevel {
public:
    explicit PlayedLevel(const std::string& path) : harness(path), screen(harness.Screen()) {
        Game::CreateCursors();
        if (screen == nullptr) return;
        harness.CloseBriefing();
        screen->state_ = GameScreen::Playing;
        harness.Step();
    }
    ~PlayedLevel() { Game::DestroyCursors(); }
    LevelHarness harness;
    GameScreen* screen;
};

}  // namespace test
