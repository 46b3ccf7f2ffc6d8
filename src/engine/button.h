#pragma once
// A clickable grid object whose look follows the pointer through the states "NORMAL", "HOVER"
// and "PRESS". The screen window feeds it pointer events and decides on the click.
#include <functional>
#include <string>

#include "src/grid/grid_object.h"

namespace Engine {

class TextActor;

class Button : public Game::GridObject {
public:
    using Callback = std::function<void(Button*)>;

    // The record registered as "Button", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The grid object's update, then the time under the pointer grows while hovered.
    void Update(float dt) override;
    // The grid object's rule, then the label set again on the text actors.
    void OnLoaded() override;

    // Stores the text and, once "Visual" is bound, sets it on every text actor under it.
    void SetText(const std::string& text);
    std::string GetText() const { return Text; }
    // Switching translation off shows the raw texts at once; on waits for the next SetText.
    void SetLocalize(bool localize);

    // Pointer events; a disabled button ignores them all.
    void OnPointerEnter();
    void OnPointerLeave();
    // flag set: the press callback runs too.
    void OnPointerDown(bool flag);
    void OnPointerUp();

    bool IsPressed() const { return isPressed_; }
    bool IsHovered() const { return isHovered_; }
    bool GetPressArgument() const { return pressArgument_; }
    // Without a pointer event: the HUD shows a pressed look of its own.
    void SetHovered(bool hovered) { isHovered_ = hovered; }
    void SetPressed(bool pressed) { isPressed_ = pressed; }
    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled) { isEnabled_ = enabled; }
    float GetHoverTime() const { return hoverTime_; }

    Callback onPress_;
    Callback onClick_;
    Callback onHoverEnter_;
    Callback onHoverLeave_;

    // Reflected property, named as its key.
    std::string Text;

private:
    // Every text actor anywhere under "Visual"; nothing before it is bound.
    void ForEachLabel(const std::function<void(TextActor*)>& function) const;
    void ShowState(const char* state) { SetState(state, nullptr); }

    bool isPressed_ = false;
    bool isHovered_ = false;
    bool pressArgument_ = false;
    bool isEnabled_ = true;
    float hoverTime_ = 0.0f;
};

}  // namespace Engine
