#pragma once
// A level screen with its built HUD over the renderer on a recording device: a drawing pass
// gives every piece its place on screen, so hit tests and input work as in the game.
#include <cstdint>
#include <memory>

#include "engine/media/render/renderer.h"
#include "src/engine/button.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "tests/level/level_screen.h"
#include "tests/render/recording_device.h"

namespace test {

class HudScreenTest : public LevelScreenTest {
protected:
    void SetUp() override {
        device = AttachRecordingDevice();
        VirtualScreenWidth = 1024;
        LevelScreenTest::SetUp();
        Draw();
    }
    void TearDown() override {
        screen.reset();
        grDone(false);
    }

    void Draw() {
        ASSERT_TRUE(grBeginFrame());
        screen->Render();
        grEndScene();
    }
    // The pointer to the point of the screen, the left button pressed and released there.
    void MoveTo(int x, int y) { screen->OnMouseMove(0, (static_cast<intptr_t>(y) << 16) | x); }
    void Click(int x, int y) {
        MoveTo(x, y);
        screen->OnKeyDown(1, 0);
        screen->OnKeyUp(1, 0);
    }
    // A HUD of its own, built for the level number.
    static std::unique_ptr<Game::HUD> BuiltHud(int levelNumber) {
        auto hud = std::make_unique<Game::HUD>(levelNumber);
        hud->Build({});
        return hud;
    }

    RecordingDevice* device = nullptr;
};

}  // namespace test
