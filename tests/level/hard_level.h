#pragma once
// The hard mode's fourth level, the first with the "Destroy" button, under the player's hand:
// its houses, its boat station "Boat2", its fisher's slot "Slot_1", and the demolition mode
// started as the HUD's button starts it.
#include <gtest/gtest.h>

#include "src/engine/button.h"
#include "src/level/workers/unit_task_kind.h"
#include "src/shell/cursors.h"
#include "tests/level/orders_level.h"

namespace test {

class HardLevelTest : public OrdersTest {
protected:
    void SetUp() override {
        levelPath = "res/json/levels_hard/level1_04.json";
        mode = Game::EGameMode::HARD;
        OrdersTest::SetUp();
        destroy = Hud().destroyButton_;
        ASSERT_NE(destroy, nullptr);
        Game::CreateCursors();
    }
    void TearDown() override {
        Game::DestroyCursors();
        OrdersTest::TearDown();
    }
    Game::HUD& Hud() const { return *screen->hud_; }
    // As the HUD's button leaves it: pressed, the bomb cursor.
    void StartMode() {
        destroy->SetHovered(true);
        destroy->OnPointerDown(false);
        destroy->SetPressed(true);
        GameScreen::demolitionMode_ = true;
        Game::SetCursor(Game::CursorBomb);
    }
    bool Released() const { return !destroy->IsPressed() && destroy->HasState("NORMAL"); }
    static platform::CursorHandle Shown(platform::CursorHandle cursor) {
        return cursor != nullptr ? cursor : platform::ArrowCursor();
    }
    // A worker from the pool on its way to the object.
    Game::Workman* WorkerHeadingFor(Game::GridObject* target) {
        Game::Workman* worker = screen->SpawnWorker();
        worker->SetTarget(target);
        worker->SetTaskKind(Game::ToTarget);
        return worker;
    }

    Engine::Button* destroy = nullptr;
};

}  // namespace test
