// The periodic build hint: every obstacle the player could clear right now blinks.
#include <algorithm>

#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

namespace {

constexpr float kHintPulseSpeed = 3.0f;
constexpr int kHintPulseLimit = 3;

}  // namespace

void GameScreen::ShowBuildHints() {
    hintTimer_ = 0.0f;
    // The path searches write path_, which the hover's order may still need.
    const std::vector<Game::GridCell> savedPath = path_;
    for (Game::Obstacle* obstacle : obstacles_) {
        if (obstacle->GetName().find("NotBuilt") == std::string::npos) continue;
        if (!FindPathToObjectKept(camp_->GetEntranceCell(), obstacle)) continue;
        const bool targeted = std::any_of(units_.begin(), units_.end(), [obstacle](Game::Workman* unit) {
            return unit->GetTarget() == obstacle;
        });
        if (targeted || !CanAffordRequires(obstacle)) continue;
        obstacle->pulseSpeed_ = kHintPulseSpeed;
        obstacle->pulseLimit_ = kHintPulseLimit;
        obstacle->SetState("Blink", nullptr);
        obstacle->StartPulse();
    }
    path_ = savedPath;
}
