#pragma once
// The hub of the front end, opened by the game-loading screen and by the map's "Menu": it
// greets the player, names the mode and offers Start, Exit, Options, SelectMode and
// SelectProfile; Esc asks to quit too. Without any profile it opens the first-profile box at
// once, where the first profile of a fresh installation is made.
#include <string>

#include "src/engine/window.h"
#include "src/shell/game_mode.h"

namespace Engine {
class Button;
class SoundActor;
class SpriteActor;
}  // namespace Engine

// The background's horizontal texture offset: it continues when the menu is made again.
extern float MenuBackgroundOffset;

class MainMenuScreen : public Engine::Window {
public:
    MainMenuScreen();

    // Esc opens the exit confirmation; every other key is ignored.
    void OnKeyPressed(int key) override;
    void OnUpdate(float dt) override;

    void UpdateModeText();
    void UpdateGreeting();
    void UpdateButtonTexts();
    void ScrollBackground(float dt);
    // The first-profile box's completion. A name that cannot be a profile's (one of the
    // engine's own ini files) is refused with the wrong-name box, after which a new
    // first-profile box opens.
    void CreateProfile(const std::string& name, Game::EGameMode mode);
    void OnStartClicked(Engine::Button* button);
    void OnExitClicked(Engine::Button* button);
    void OnSelectProfileClicked(Engine::Button* button);
    // The deferred switch into the game: the mode's opening comic until it was seen, then the
    // map.
    void StartGame();

private:
    void OpenFirstProfileBox();

    Engine::SoundActor* ambientSound_ = nullptr;
    Engine::SpriteActor* backgroundImage_ = nullptr;
    Engine::Button* exitButton_ = nullptr;
    Engine::Button* selectModeButton_ = nullptr;
    Engine::Button* selectProfileButton_ = nullptr;
    Engine::Button* optionsButton_ = nullptr;
    // The language index the menu's labels were last translated into.
    int shownLanguage_ = 0;
};
