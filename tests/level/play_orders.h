#pragma once
// The orders of a sample level's solution played as a player plays them: pointer moves and
// clicks in fixed 16 ms steps, each order waiting for a free worker and for its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/engine/button.h"
#include "src/level/hud/hud.h"
#include "tests/level/solutions.h"

namespace test {

inline bool Holds(GameScreen& screen, Game::GridObject* clicked, const Order& order) {
    if (order.until.empty()) return true;
    // "home": gone, and every worker back (a boat is free again once its rower is).
    if (order.until == "home") return screen.grid_->IndexOf(clicked) < 0 && screen.units_.empty();
    if (order.until != "gone") return screen.EvaluateConditionExpression(order.until);
    return screen.grid_->IndexOf(clicked) < 0;
}

// The product waiting at the producer, null while none is.
inline Game::GridObject* ProductOf(GameScreen& screen, Game::GridObject* producer) {
    for (const auto& [building, product] : screen.productions_)
        if (building == producer) return product;
    return nullptr;
}

// What the order clicks, once it is there to click, and the point to click; null when it never came.
inline Game::GridObject* Clicked(LevelHarness& level, const Order& order, Deku2D::Vector2& point) {
    GameScreen& screen = *level.Screen();
    Game::GridObject* clicked = nullptr;
    if (order.kind == "hud") {
        Engine::Button* button = screen.hud_->GetButton(order.object);
        if (button == nullptr) return nullptr;
        level.StepUntil([&] { return button->IsVisible() && button->IsEnabled(); }, order.steps,
                        "the button's use");
        clicked = button;
    } else if (order.kind == "product") {
        Game::GridObject* producer = level.Find(order.object);
        if (producer == nullptr) return nullptr;
        level.StepUntil([&] { return ProductOf(screen, producer) != nullptr; }, order.steps, "the product");
        clicked = ProductOf(screen, producer);
    } else {
        clicked = level.Find(order.object);
        // The generator's point, which the run under X clicks too, must hit the object.
        if (clicked != nullptr) {
            EXPECT_TRUE(clicked->HitTest(order.point)) << order.point.x << ", " << order.point.y;
        }
        point = order.point;
        return clicked;
    }
    if (clicked != nullptr) point = LevelHarness::HitPoint(*clicked);
    return clicked;
}

// Plays the orders on the open level: each waits for a free worker, clicks and waits for its end.
inline void PlayOrders(LevelHarness& level, const std::vector<Order>& orders) {
    GameScreen* screen = level.Screen();
    for (const Order& order : orders) {
        SCOPED_TRACE(order.kind + " " + order.object);
        const int start = level.Steps();
        ASSERT_TRUE(level.StepUntil([&] { return screen->HasFreeWorker(); }, order.steps, "a free worker"));
        Deku2D::Vector2 point{0.0f, 0.0f};
        Game::GridObject* object = Clicked(level, order, point);
        ASSERT_NE(object, nullptr);
        level.Click(point);
        ASSERT_TRUE(level.StepUntil([&] { return Holds(*screen, object, order); },
                                    order.steps - (level.Steps() - start), order.until));
    }
}

}  // namespace test
