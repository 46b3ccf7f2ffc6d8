#pragma once
// The screen between the front end and a level: it builds the level screen of a level file,
// reads the file at once and runs the rest of the load one step per update while its bar fills,
// shows the level's title and hint, then fades to black and installs the level screen. A level
// the data cannot make is dropped and the screen goes back to the map; one the level check
// refuses does so once the player has read the box that names its faults.
#include <string>

#include "src/engine/window.h"
#include "src/level/check/level_refusal.h"

class GameScreen;

namespace Engine {
class DistortionMesh;
class SoundActor;
}  // namespace Engine

class LevelLoadingScreen : public Engine::Window {
public:
    // The level index of the path's file name must be valid (the front end builds the names);
    // another name ends the program naming the path.
    explicit LevelLoadingScreen(std::string levelPath);
    // Deletes the level screen unless it was installed.
    ~LevelLoadingScreen() override;

    void OnUpdate(float dt) override;

    // The title's number and the hint key of a level file name ("level2_05.json": 15 and
    // "HINT_2_05_1"), from the episode and level parts after "level".
    static std::string HintKeyOf(const std::string& levelPath);

private:
    void ShowTitleAndHint(Engine::Actor& layout, int levelIndex);
    void MakeProgressBar(Engine::Actor& layout);
    void SetProgress(float fraction);
    // A refused level: its screen goes, and the map comes back once.
    void ReturnToMap();

    Engine::SoundActor* ambientSound_ = nullptr;
    bool finished_ = false;
    bool fadeOutStarted_ = false;
    std::string levelPath_;
    Engine::DistortionMesh* progressMesh_ = nullptr;
    GameScreen* gameScreen_ = nullptr;
    // The check's findings on a refused level, until its box opens.
    Game::LevelRefusal refusal_;
    bool refusalShown_ = false;
    int quantCount_ = 0;
    int quantIndex_ = 0;
};
