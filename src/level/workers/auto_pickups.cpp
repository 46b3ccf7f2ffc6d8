// Dropped kit bags are collected in the player's stead: each bag is clicked with its own name
// as the order while a worker is free. A refusal halts all pick-ups until a task finishes.
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

void GameScreen::ProcessAutoPickups() {
    // Asked per bag: an accepted order may have taken the last free worker.
    const auto workerAvailable = [this] {
        return campFreeWorkers_ > 0 || storehouseFreeWorkers_ > 0 || storehouseReleasePending_ ||
               GetFreeWorkerCount() != 0;
    };
    bool refused = false;
    for (size_t i = 0; i < autoPickups_.size();) {
        if (autoPickupsHalted_ || !workerAvailable()) {
            ++i;
            continue;
        }
        Game::GridObject* bag = autoPickups_[i];
        hovered_ = bag;
        grid_->BuildPathMap();
        OnHoverEnter();
        OnLMouseButtonDown(bag->Position, false, bag->UniqueName, false);
        if (clickRefused_) {
            refused = true;
            ++i;
            continue;
        }
        // The order may have changed the list; the walk starts again from the first entry.
        std::erase(autoPickups_, bag);
        i = 0;
    }
    if (refused) autoPickupsHalted_ = true;
}
