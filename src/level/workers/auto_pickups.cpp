// Dropped kit bags are collected in the player's stead: each bag is clicked with its own name
// as the order while a worker is free, the player's pointer left as it was. A click that sends no
// one halts all pick-ups until a task finishes or a worker comes home. The player's click on a
// waiting bag gives the same order.
#include <vector>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

void GameScreen::ProcessAutoPickups() {
    // Asked per bag: an accepted order may have taken the last free worker.
    const auto workerAvailable = [this] {
        return campFreeWorkers_ > 0 || storehouseFreeWorkers_ > 0 || storehouseReleasePending_ ||
               GetFreeWorkerCount() != 0;
    };
    bool unserved = false;
    for (size_t i = 0; i < autoPickups_.size();) {
        if (autoPickupsHalted_ || !workerAvailable()) {
            ++i;
            continue;
        }
        Game::GridObject* bag = autoPickups_[i];
        bool served = false;
        InPlayersStead([&] {
            hovered_ = bag;
            grid_->BuildPathMap();
            OnHoverEnter();
            served = OrderKitBag(bag, ScreenPointOf(*bag));
        });
        // A click that sent no one halts the pick-ups as a refusal does, rather than being
        // made again on every frame.
        if (!served) {
            unserved = true;
            ++i;
            continue;
        }
        // The order may have changed the list; the walk starts again from the first entry.
        i = 0;
    }
    if (unserved) autoPickupsHalted_ = true;
}

bool GameScreen::OrderKitBag(Game::GridObject* bag, Deku2D::Vector2 point) {
    OnLMouseButtonDown(point, false, bag->UniqueName, false);
    if (clickServed_) std::erase(autoPickups_, bag);
    return clickServed_;
}
