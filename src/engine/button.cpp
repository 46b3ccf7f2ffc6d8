/*
 * Turns pointer events into a button's flags, shown state and callbacks, and passes its text on to
 * the text actors under visual_. Each handler first checks the flags the others leave behind: a
 * press needs the hovered flag, a release the pressed one.
 */
#include "src/engine/button.h"

#include "src/engine/text_actor.h"

namespace Engine {

MFLECT_DEFINE_STATIC_TYPE_INFO(Button, "Button")

void Button::Update(float dt) {
    GridObject::Update(dt);
    if (isHovered_) hoverTime_ += dt;
}

void Button::OnLoaded() {
    GridObject::OnLoaded();
    SetText(Text);
}

void Button::ForEachLabel(const std::function<void(TextActor*)>& function) const {
    if (!visual_) return;
    visual_->ForEachChild(
        [&](Actor* child) {
            if (auto* label =
                    static_cast<TextActor*>(mflect::object_cast(child, TextActor::StaticTypeInfo())))
                function(label);
            return true;
        },
        true);
}

void Button::SetText(const std::string& text) {
    // Stored first because the lambda below reads Text. Before visual_ is bound this is the only
    // effect, and OnLoaded sets the text on the labels later.
    Text = text;
    ForEachLabel([this](TextActor* label) { label->SetText(Text); });
}

void Button::SetLocalize(bool localize) {
    ForEachLabel([localize](TextActor* label) { label->SetLocalize(localize); });
}

void Button::OnPointerEnter() {
    if (!isEnabled_ || isHovered_) return;
    // Coming back while still pressed changes the flags only: no HOVER state and no callback.
    if (!isPressed_) {
        ShowState("HOVER");
        if (onHoverEnter_) onHoverEnter_(this);
    }
    isHovered_ = true;
    pressArgument_ = false;
}

void Button::OnPointerLeave() {
    if (!isEnabled_ || !isHovered_) return;
    ShowState("NORMAL");
    isHovered_ = false;
    hoverTime_ = 0.0f;
    if (onHoverLeave_) onHoverLeave_(this);
    pressArgument_ = false;
}

void Button::OnPointerDown(bool flag) {
    if (!isEnabled_ || !isHovered_) return;
    ShowState("PRESS");
    isPressed_ = true;
    pressArgument_ = flag;
    if (flag && onPress_) onPress_(this);
}

void Button::OnPointerUp() {
    if (!isEnabled_ || !isPressed_) return;
    // A press dragged off the button ends in NORMAL, since OnPointerLeave has cleared the hovered
    // flag.
    ShowState(isHovered_ ? "HOVER" : "NORMAL");
    isPressed_ = false;
    pressArgument_ = false;
}

}  // namespace Engine
