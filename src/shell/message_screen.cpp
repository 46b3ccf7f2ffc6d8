/*
 * Shows lines of text in a centred block and, on a click or, where allowed, Esc, removes itself
 * from its parent window before calling the close callback.
 */
#include "src/shell/message_screen.h"

#include <utility>

#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kEsc = 27;
constexpr float kLineHeight = 24.0f;

}  // namespace

MessageScreen::MessageScreen(const std::vector<std::string>& lines, std::function<void()> onClose)
    : lines_(lines), onClose_(std::move(onClose)) {
    // Centres the block on y 384: three lines start at 348 and follow at 372 and 396.
    float y = 384.0f - kLineHeight * static_cast<float>(lines.size()) / 2.0f;
    for (const std::string& line : lines) {
        auto* text = new Engine::TextActor;
        text->SetFont("res/fonts/10_white.fxml");
        text->SetText(line);
        text->SetPosition({512.0f, y});
        GetRoot()->InsertChild(text, 0);
        y += kLineHeight;
    }
}

void MessageScreen::OnKeyPressed(int key) {
    if (key == kLeftButton || (closesOnEsc_ && key == kEsc)) OnDismiss();
}

void MessageScreen::OnDismiss() {
    CloseWith([this] {
        // Taken first: removing the box deletes it with its members.
        std::function<void()> onClose = std::move(onClose_);
        if (GetParentWindow() != nullptr) GetParentWindow()->RemoveChildWindow(this);
        // Runs from the local copy, since members must not be touched after the removal.
        if (onClose) onClose();
    });
}
