// Orders the level gives in the player's stead: the first queued order is tried when a worker
// comes home (a bomb order waits there while no worker is free), and the two automatic clicks
// it and the blasts use. Both clicks need a resting worker in the camp or the storehouse.
#include <functional>
#include <utility>

#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

void GameScreen::TryFirstQueuedOrder() {
    // Tried once per homecoming: a refused order tried on every frame would click, mark and
    // take the pointer's object on every frame.
    if (!std::exchange(workerCameHome_, false) || orderQueue_.empty()) return;
    if (campFreeWorkers_ == 0 && storehouseFreeWorkers_ == 0) return;
    const int number = orderQueue_.front();
    const auto order = queuedOrders_.find(number);
    if (order == queuedOrders_.end() || order->second.target == nullptr) {
        RemoveQueuedOrder(number);
        return;
    }
    Game::GridObject* const target = order->second.target;
    InPlayersStead([&] {
        if (OrderBombAutomatically(target))
            RemoveQueuedOrder(number);
        else
            DropQueuedOrder(target, number);
    });
}

void GameScreen::InPlayersStead(const std::function<void()>& clicks) {
    Game::GridObject* const pointed = hovered_;
    Game::GridObject* const clicked = lastClicked_;
    clicks();
    lastClicked_ = clicked;
    if (hovered_ == pointed) return;
    OnHoverLeave();
    hovered_ = pointed;
    RefreshHover();
}

bool GameScreen::OrderBombAutomatically(Game::GridObject* object) {
    if (campFreeWorkers_ == 0 && storehouseFreeWorkers_ == 0) return false;
    hovered_ = object;
    OnHoverEnter();
    OnLMouseButtonDown(ScreenPointOf(*object), false, "ProcessBomb", false);
    if (clickRefused_) object->SetSelectable(true);
    return clickServed_;
}

bool GameScreen::OrderPickupAutomatically(Game::GridObject* object) {
    if (campFreeWorkers_ == 0 && storehouseFreeWorkers_ == 0) return false;
    hovered_ = object;
    object->SetSelectable(true);
    OnHoverEnter();
    OnLMouseButtonDown(ScreenPointOf(*object), false, "", false);
    object->SetSelectable(false);
    object->HideSelection();
    return clickServed_;
}
