#pragma once
// A level opened through the harness with its HUD built by the load, on a 1024-pixel logical
// screen; a drawing pass gives every piece its place on screen, so hit tests and input work as
// in the game.
#include <memory>

#include "src/engine/button.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "tests/level/level_screen.h"

namespace test {

class HudScreenTest : public LevelScreenTest {
protected:
    void SetUp() override {
        VirtualScreenWidth = 1024;
        LevelScreenTest::SetUp();
        Draw();
    }

    void Draw() {
        if (grBeginFrame()) {
            RootWindow->Render();
            grEndFrame();
        }
    }
    void MoveTo(int x, int y) { harness->MoveTo({static_cast<float>(x), static_cast<float>(y)}); }
    void Click(int x, int y) { harness->Click({static_cast<float>(x), static_cast<float>(y)}); }
    // A HUD of its own, built for the level number.
    static std::unique_ptr<Game::HUD> BuiltHud(int levelNumber) {
        auto hud = std::make_unique<Game::HUD>(levelNumber);
        hud->Build({});
        return hud;
    }
};

}  // namespace test
