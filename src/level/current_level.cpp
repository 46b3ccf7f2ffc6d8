#include "src/level/current_level.h"

#include "engine/core/log/crash_report.h"
#include "src/level/game_screen.h"

std::string CurrentLevelName;
int& CurrentLevelIndex = GameScreen::levelNumber_;

namespace {
// The engine must not depend on the game: the game hands it the string at start-up instead.
const bool gRegisteredWithCrashReport = (appSetCrashReportLevelName(&CurrentLevelName), true);
}  // namespace
