#pragma once
// Until the level screen opens levels: a plain window showing a level file's grid, read with
// its references resolved, in its root layer; the objects stay in their placeholders and nothing
// is played. M shows and hides the ground codes of the cells.
#include <string>

#include "src/engine/window.h"

namespace Game {
class Grid;
}

class LevelViewer : public Engine::Window {
public:
    // A file whose root is no grid leaves the window empty, with a log line.
    explicit LevelViewer(const std::string& path);

    void OnKeyPressed(int key) override;

private:
    Game::Grid* grid_ = nullptr;
};
