#pragma once
// The briefing of a level: a child window of the level screen that names the level's tasks.
// Interim: the tasks as lines of text; a click closes it and calls the close callback (the
// briefing comets come with the level's tasks).
#include <functional>
#include <string>

#include "deku2d/2de_Core.h"
#include "src/data/level_settings.h"
#include "src/shell/message_screen.h"

class LevelStartScreen : public MessageScreen {
public:
    LevelStartScreen(int levelIndex, Game::LevelSettings settings, Deku2D::Vector2 rayPosition,
                     std::string avatar, std::function<void()> onClose);
};
