// Orders the level gives in the player's stead: the first queued order is tried once a frame
// (a bomb order waits there while no worker is free), and the two automatic clicks it and the
// blasts use. Both clicks need a resting worker in the camp or the storehouse.
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

void GameScreen::TryFirstQueuedOrder() {
    if (orderQueue_.empty()) return;
    const int number = orderQueue_.front();
    const auto order = queuedOrders_.find(number);
    if (order == queuedOrders_.end() || order->second.target == nullptr) {
        RemoveQueuedOrder(number);
        return;
    }
    if (OrderBombAutomatically(order->second.target)) RemoveQueuedOrder(number);
}

bool GameScreen::OrderBombAutomatically(Game::GridObject* object) {
    if (campFreeWorkers_ == 0 && storehouseFreeWorkers_ == 0) return false;
    hovered_ = object;
    OnHoverEnter();
    OnLMouseButtonDown(object->GetPosition(), false, "ProcessBomb", false);
    if (clickRefused_) object->SetSelectable(true);
    return !clickRefused_;
}

bool GameScreen::OrderPickupAutomatically(Game::GridObject* object) {
    if (campFreeWorkers_ == 0 && storehouseFreeWorkers_ == 0) return false;
    hovered_ = object;
    object->SetSelectable(true);
    OnHoverEnter();
    OnLMouseButtonDown(object->GetPosition(), false, "", false);
    object->SetSelectable(false);
    object->HideSelection();
    return !clickRefused_;
}
