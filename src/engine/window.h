#pragma once
// A screen or a modal box: turns the window tree's raw input into button hover, press and click
// over its actor layers, owns its boxes, and closes itself through a deferred action so it can
// delete itself safely.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ui/ui_wnd.h"
#include "src/data/game_settings.h"
#include "src/engine/render_state.h"

namespace Game {
class GridObject;
class Tooltip;
}  // namespace Game

namespace Engine {

// The 1024-pixel picture that the root and top layers of every window show, centred on the
// logical screen: its width, and where it begins on the screen (171 at 1366, 0 at 1024).
inline constexpr float kPictureWidth = 1024.0f;
float PictureLeft();

class Actor;
class Button;
class GameRenderVisitor;
class Slider;
class SpriteActor;
class TransformActor;

class Window : public UIWnd {
public:
    using Action = std::function<void()>;
    // The registered buttons by layer.
    using ButtonMap = std::map<int, std::vector<Button*>>;

    Window();
    ~Window() override;

    int OnKeyDown(uintptr_t key, intptr_t lParam) override;
    int OnKeyUp(uintptr_t key, intptr_t lParam) override;
    int OnChar(uintptr_t code, intptr_t lParam) override;
    int OnMouseMove(uintptr_t wParam, intptr_t lParam) override;
    int Update(int ms) override;
    int Render() override;

    // Hooks for the screens.
    virtual void OnScreenResized();
    virtual void OnMouseMoved(const Deku2D::Vector2& position) {}
    virtual void OnKeyPressed(int key) {}
    virtual void OnKeyReleased(int key) {}
    virtual void OnRender() {}
    virtual void OnUpdate(float dt) {}
    virtual void OnDoubleClick(const Deku2D::Vector2& position) {}
    virtual void OnCharTyped(int character) {}

    // Deletes the current screen (and its boxes) inside the call; then installs `window`, or with
    // `shutdown` deletes the root window too.
    static void SetScreen(Window* window, bool shutdown);

    void AddChildWindow(Window* child);
    Window* GetChildWindow(int index) const;
    int GetChildWindowCount() const { return static_cast<int>(children_.size()); }
    void RemoveChildWindow(Window* child);
    void ForEachChildWindow(const std::function<bool(Window*)>& predicate);
    void ShowChildWindow(const std::string& name);
    void Hide();
    bool IsShown() const { return shown_; }
    // A box that a click anywhere moves on takes the clicks and moves of the whole window while
    // it is shown, the side bands beside its 1024-pixel layer included.
    void TakeEveryClick() { takesEveryClick_ = true; }
    // The first call wins; the window stays until its parent's next update runs the action.
    void Close();
    void CloseWith(Action action);
    bool IsClosing() const { return closing_; }

    // The layout's instances (its root's children are proxies into template files), each at
    // its proxy's position; grid objects take the proxy's name as their unique name and its
    // other values; buttons are registered (layer 1) and shown normal, sliders added. With
    // wrap the instances come in a new transform actor of the root's size, else in the root,
    // a Game::Grid (anything else is fatal). The caller owns the result.
    Actor* LoadLayout(const std::string& path, bool wrap);
    void RegisterButton(Button* button, int layer);
    void AddSlider(Slider* slider);
    Button* GetButton(const std::string& name) const;
    const ButtonMap& GetButtons() const { return buttons_; }
    void SetClickHandler(const std::string& name, std::function<void(Button*)> handler);
    void SetHoverEnterHandler(const std::string& name, std::function<void(Button*)> handler);
    void SetHoverLeaveHandler(const std::string& name, std::function<void(Button*)> handler);
    Game::GridObject* FindObject(const std::string& uniqueName) const;
    void SendMousePosition();
    std::string GetName() const { return windowName_; }

    // A point of the logical screen (the pointer's) in the coordinates of the root and top
    // layers, which stand at the 1024-pixel area centred on the screen.
    Deku2D::Vector2 ToLayer(const Deku2D::Vector2& screenPoint) const;
    // Where a player's click on the object lands on the logical screen: the middle of its
    // picture as the drawing pass places it, for the clicks the level makes in the player's
    // stead, whose refusal mark then stands where a player's would.
    Deku2D::Vector2 ScreenPointOf(const Game::GridObject& object) const;
    TransformActor* GetRoot() const { return root_; }
    TransformActor* GetTop() const { return top_; }
    Game::Tooltip* GetTooltip() const { return tooltip_; }
    SpriteActor* GetDarkening() const { return darkening_; }
    const Deku2D::Vector2& GetMousePosition() const { return mousePos_; }
    bool IsButtonHovered() const { return buttonHovered_; }
    Window* GetParentWindow() const { return parentWindow_; }

    Game::GameSettings settings_;
    float timeScale_ = 1.0f;
    bool paused_ = false;

protected:
    std::string windowName_;
    // The layouts loaded into the window, for the reports of what they lack.
    std::string layoutFiles_;

private:
    // The last child window whose root is under the mouse (or that takes every click), or null.
    Window* HitChildWindow();
    Button& NamedButton(const std::string& name) const;
    void ShowButtonTooltips();
    // The hover of the buttons as a move to mousePos_ gives it (the child windows left out).
    void HoverButtonAtPointer();
    template <class Each>
    void ForEachButton(Each each) const;

    TransformActor* root_ = nullptr;
    Deku2D::Vector2 mousePos_{0.0f, 0.0f};
    ButtonMap buttons_;
    SpriteActor* darkening_ = nullptr;
    std::vector<Slider*> sliders_;
    std::vector<Window*> children_;
    RenderState baseState_;
    std::unique_ptr<GameRenderVisitor> visitor_;
    bool shown_ = true;
    float sinceClick_ = 9999.0f;
    Deku2D::Vector2 lastClickPos_{0.0f, 0.0f};
    bool closing_ = false;
    Action deferredAction_;
    Window* parentWindow_ = nullptr;
    bool firstRenderDone_ = false;
    Game::Tooltip* tooltip_ = nullptr;
    Button* tooltipButton_ = nullptr;
    TransformActor* top_ = nullptr;
    bool buttonHovered_ = false;
    bool takesEveryClick_ = false;
};

}  // namespace Engine

// The root of the window tree: the current screen is its only, active child.
extern UIWnd* RootWindow;
