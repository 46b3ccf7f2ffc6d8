#pragma once
// The screen between the front end and a level: it builds the level screen of a level file
// step by step and installs it; a level the data cannot make goes back to the map.
// Interim: one load step per update with no layout, bar or music, until the level loading
// screen replaces it.
#include <string>

#include "src/engine/window.h"

class GameScreen;

class LevelLoadingScreen : public Engine::Window {
public:
    explicit LevelLoadingScreen(std::string levelPath);
    ~LevelLoadingScreen() override;

    void OnUpdate(float dt) override;

private:
    GameScreen* gameScreen_ = nullptr;
    int quantCount_ = 0;
};
