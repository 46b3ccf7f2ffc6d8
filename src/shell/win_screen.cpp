/*
 * Builds the box from its layout, slides title and background in together, and then waits for a
 * left click or for the time to run out. Both ways of closing meet in CloseAndReport, which defers
 * the work through CloseWith.
 */
#include "src/shell/win_screen.h"

#include <utility>

#include "src/engine/animation/animate.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/rich_text.h"
#include "src/engine/transform_actor.h"
#include "src/shell/box_layout.h"

namespace {

constexpr const char* kLayout = "res/json/interface/win.json";
constexpr int kLeftButton = 1;
constexpr float kShownSeconds = 8.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideFromY = -200.0f;

}  // namespace

WinScreen::WinScreen(std::function<void()> onClose) : onClose_(std::move(onClose)) {
    TakeEveryClick();
    Engine::Actor* layout = LoadLayout(kLayout, false);
    GetRoot()->InsertChild(layout, 0);
    auto* back = Engine::RequireLayoutObject<Game::GridObject>(GetRoot(), kLayout, "WinBack");
    auto* text = Engine::RequireLayoutObject<Engine::Button>(GetRoot(), kLayout, "WinText");
    winText_ = BoxLayout::ReplaceCaption(text, kLayout, "19_win");
    // The resting places are read before the slides start, because each slide ends at the place
    // its object has now.
    const Deku2D::Vector2 textAt = text->GetPosition(), backAt = back->GetPosition();
    Engine::Utils::AnimatePosition(text, {{textAt.x, kSlideFromY}, textAt}, kSlideSeconds, Engine::kLinear,
                                   nullptr);
    Engine::Utils::AnimatePosition(back, {{backAt.x, kSlideFromY - (backAt.y - textAt.y)}, backAt},
                                   kSlideSeconds, Engine::kLinear, nullptr);
}

void WinScreen::CloseAndReport() {
    // The lambda still reads onClose_ after Close(), so it relies on the box outliving that call.
    // The callback must not be empty, as calling an empty std::function throws.
    CloseWith([this] {
        Close();
        onClose_();
    });
}

void WinScreen::OnKeyPressed(int key) {
    if (key == kLeftButton) CloseAndReport();
}

void WinScreen::OnUpdate(float dt) {
    elapsed_ += dt;
    if (elapsed_ < kShownSeconds) return;
    // Back to 0 so that the next update, with the close still pending, does not ask for it again.
    elapsed_ = 0.0f;
    CloseAndReport();
}
