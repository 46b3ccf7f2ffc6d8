#pragma once
// A comic: animated pages read from "res/json/comix/" + name + 1, 2, ... + ".json", each with
// its caption, played one after the other. "Next" turns the page (through black), "Skip"
// leaves; the end leads to the first level (the opening comic of a new player) or to the map,
// and marks the episode's comic as shown when it was left from its last page.
#include <string>
#include <vector>

#include "src/engine/window.h"

namespace Engine {
class RichText;
class SpriteActor;
}  // namespace Engine

namespace Game {
class AnimationPlayer;
}

class ComixScreen : public Engine::Window {
public:
    explicit ComixScreen(std::string name);
    ~ComixScreen() override;

    void OnUpdate(float dt) override;

    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    int GetPage() const { return page_; }

private:
    void LoadPages();
    void NextPage();
    void AdvancePage();
    void StartPage(Game::AnimationPlayer* page);
    void Finish();
    static void OpenFirstLevel();

    Engine::RichText* caption_ = nullptr;
    int page_ = 0;
    std::vector<Game::AnimationPlayer*> pages_;
    std::string name_;
    Engine::SpriteActor* pageShade_ = nullptr;
    // One page turn at a time: "Next" waits for the fade to black before the page changes.
    bool turning_ = false;
    // The comic ends once, whatever asks for it during the final fade.
    bool finishing_ = false;
};
