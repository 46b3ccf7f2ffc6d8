#include "src/shell/level_start_screen.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::string> TaskLines(int levelIndex, const Game::LevelSettings& settings) {
    std::vector<std::string> lines{"Level " + std::to_string(levelIndex + 1)};
    for (const Game::LevelTask& task : settings.Tasks) lines.push_back(task.Text);
    return lines;
}

}  // namespace

LevelStartScreen::LevelStartScreen(int levelIndex, Game::LevelSettings settings, Deku2D::Vector2, std::string,
                                   std::function<void()> onClose)
    : MessageScreen(TaskLines(levelIndex, settings), std::move(onClose)) {}
