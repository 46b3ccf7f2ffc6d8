/*
 * Runs a window: two actor layers, registered buttons and sliders, a tooltip and a list of child
 * windows. Input goes first to the child that HitChildWindow picks and is handled here only when
 * there is none. Update advances the layers and then the children; Render draws them in the same
 * order. Closing is deferred: Close and CloseWith only store an action, input and drawing are then
 * ignored, and the next Update runs the action, which may delete the window. Code that calls out
 * to handlers therefore works on copies and checks liveness flags.
 */
#include "src/engine/window.h"

#include <algorithm>
#include <cmath>

#include "engine/app/cursor.h"
#include "engine/app/ui/ui_flags.h"
#include "engine/core/log/crash_report.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/game_render_visitor.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/slider.h"
#include "src/engine/sprite_actor.h"
#include "src/shell/game_context.h"
#include "src/widgets/tooltip.h"

// Null again after a shutdown, which makes later SetScreen calls return at once.
UIWnd* RootWindow = nullptr;

namespace Engine {

namespace {

constexpr uintptr_t kLeftButton = 1;
constexpr float kTooltipDelaySeconds = 0.5f;

Deku2D::Vector2 PositionOf(intptr_t lParam) {
    // The casts to int16_t bring back the sign: a half of 0xFFFB is -5, not 65531, as happens left
    // of or above the origin.
    return {static_cast<float>(static_cast<int16_t>(lParam & 0xFFFF)),
            static_cast<float>(static_cast<int16_t>((lParam >> 16) & 0xFFFF))};
}

intptr_t PackPosition(int x, int y) {
    // The inverse of PositionOf. Without the mask a negative x would fill the upper half with ones
    // and destroy y: x -5 and y 10 pack to 0x000AFFFB.
    return (static_cast<intptr_t>(y) << 16) | (x & 0xFFFF);
}

void SetLayerVisible(TransformActor* layer, bool visible) {
    layer->SetVisible(visible);
}

}  // namespace

float PictureLeft() {
    // Half the width left over beside the picture, cut to a whole pixel: 341 left over gives 170.
    return static_cast<float>(static_cast<int>((VirtualScreenWidth - kPictureWidth) / 2.0f));
}

Window::Window() : visitor_(std::make_unique<GameRenderVisitor>()) {
    root_ = new TransformActor;
    root_->Name = "root";
    root_->SetHitTestMethod(kHitChildren);
    top_ = new TransformActor;
    top_->SetHitTestMethod(kHitNever);
    // Needs both layers to exist already, since it positions them.
    Window::OnScreenResized();
    darkening_ = new SpriteActor;
    darkening_->SetSpriteId("IMG_SH_WND_DARKENING");
    darkening_->GetSize() = {static_cast<float>(VirtualScreenWidth), static_cast<float>(VirtualScreenHeight)};
    // Cancels the offset of root_, so the shade starts at the screen's left edge and not at the
    // picture's.
    darkening_->SetPosition({-PictureLeft(), 0.0f});
    // Alpha 0: the shade is in the tree from the start but darkens nothing yet.
    darkening_->SetColor(Color::FromArgb(0x00000000));
    darkening_->Name = "Shade Warden";
    root_->InsertChild(darkening_, 0);
    tooltip_ = new Game::Tooltip;
    top_->InsertChild(tooltip_, 0);
    tooltip_->ShowAt({512.0f, 384.0f});
    tooltip_->SetVisible(false);
    baseState_.Color = Color::FromArgb(0xFFFFFFFF);
    baseState_.Visitor = visitor_.get();
    Utils::LoadObject(&settings_, "GameSettings", "res/json/settings.json");
}

Deku2D::Vector2 Window::ToLayer(const Deku2D::Vector2& screenPoint) const {
    // Takes away the offset that OnScreenResized gives the layers; they have no vertical one.
    return {screenPoint.x - PictureLeft(), screenPoint.y};
}

Deku2D::Vector2 Window::ScreenPointOf(const Game::GridObject& object) const {
    std::vector<const Actor*> chain;
    // Collected from the object up to the topmost parent and then walked backwards, because
    // ComputeWorldState needs the finished state of the parent. The result does not depend on the
    // window having been drawn.
    for (const Actor* link = &object; link != nullptr; link = link->GetParent()) chain.push_back(link);
    RenderState state = baseState_;
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        RenderState inner;
        (*link)->ComputeWorldState(inner, state);
        state = inner;
    }
    const Deku2D::Vector2 middle = object.GetBaseCenter();
    return {state.Position.x + middle.x, state.Position.y + middle.y};
}

Window::~Window() {
    delete root_;
    delete top_;
    // Children are owned and go in reverse order of adding. They are deleted directly, not through
    // RemoveChildWindow, which would change the list during the walk and send mouse moves.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) delete *child;
}

void Window::OnScreenResized() {
    root_->SetPosition({PictureLeft(), 0.0f});
    top_->SetPosition({PictureLeft(), 0.0f});
}

// Empties the root window before the new screen goes in; a null window leaves it empty. With
// shutdown the root window itself goes too and the window argument is not used.
void Window::SetScreen(Window* window, bool shutdown) {
    if (RootWindow == nullptr) return;
    while (RootWindow->GetChildCount() > 0) RootWindow->RemoveChild(RootWindow->GetChild(0));
    if (shutdown) {
        UIWnd* root = RootWindow;
        // Cleared before the delete, so a SetScreen call made while the windows are being
        // destroyed finds null and returns.
        RootWindow = nullptr;
        delete root;
        return;
    }
    if (window != nullptr) RootWindow->AddActiveChild(window);
}

// Goes from the last child to the first, the reverse of the drawing order, so the one drawn on top
// wins. A shown child with takesEveryClick_ wins wherever the pointer is. The test uses this
// window's mousePos_, which must be current.
Window* Window::HitChildWindow() {
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        if (((*child)->takesEveryClick_ && (*child)->shown_) || (*child)->root_->HitTest(mousePos_))
            return *child;
    return nullptr;
}

// Visits the highest layer first and, within a layer, the buttons in order of registration. A
// false from the callback ends the whole walk, not just the layer. The callback must not register
// buttons, as that could move the vector being walked.
template <class Each>
void Window::ForEachButton(Each each) const {
    for (auto layer = buttons_.rbegin(); layer != buttons_.rend(); ++layer)
        for (Button* button : layer->second)
            if (!each(button)) return;
}

int Window::OnMouseMove(uintptr_t wParam, intptr_t lParam) {
    if (closing_) return 1;
    // Stored before the child test, which reads it, and also when a child takes the move, since
    // SendMousePosition of a child reads its parent's position.
    mousePos_ = PositionOf(lParam);
    if (Window* child = HitChildWindow()) return child->OnMouseMove(wParam, lParam), 1;
    HoverButtonAtPointer();
    if (!buttonHovered_) OnMouseMoved(mousePos_);
    for (Slider* slider : sliders_) slider->SetValueFromPoint(mousePos_);
    return 1;
}

// Works in two passes: the first finds the topmost button under the pointer, the second tells that
// one enter and all others leave, so one button at most keeps the hover. Enter is repeated on each
// move over the same button, and may come before the leave of the button hovered earlier.
void Window::HoverButtonAtPointer() {
    Button* hovered = nullptr;
    ForEachButton([&](Button* button) {
        if (hovered == nullptr && button->HitTest(mousePos_)) hovered = button;
        return true;
    });
    ForEachButton([&](Button* button) {
        button == hovered ? button->OnPointerEnter() : button->OnPointerLeave();
        return true;
    });
    buttonHovered_ = hovered != nullptr;
}

int Window::OnKeyDown(uintptr_t key, intptr_t lParam) {
    if (closing_) return 1;
    if (Window* child = HitChildWindow()) return child->OnKeyDown(key, lParam), 1;
    if (key == kLeftButton) {
        // Time and distance must both fit. A click 3 right of and 4 below the last one is 5 away:
        // a double click with a DoubleClickDistance of 5, none with 4. The time limit itself is
        // excluded.
        float distance = std::hypot(mousePos_.x - lastClickPos_.x, mousePos_.y - lastClickPos_.y);
        bool doubleClick =
            settings_.DoubleClickTime > sinceClick_ && distance <= settings_.DoubleClickDistance;
        if (doubleClick) OnDoubleClick(mousePos_);
        // Also set after a double click, so a quick third click counts as a double click again.
        lastClickPos_ = mousePos_;
        sinceClick_ = 0.0f;
        // Buttons are told of the press wherever the pointer is; what a press means is left to
        // each of them.
        ForEachButton([&](Button* button) {
            button->OnPointerDown(doubleClick);
            return true;
        });
        for (Slider* slider : sliders_)
            if (SpriteActor* thumb = slider->GetThumb(); thumb != nullptr && thumb->HitTest(mousePos_)) {
                slider->dragging_ = true;
                thumb->SetFrame(1);
            }
    }
    OnKeyPressed(static_cast<int>(key));
    return 1;
}

int Window::OnKeyUp(uintptr_t key, intptr_t lParam) {
    if (closing_) return 1;
    if (Window* child = HitChildWindow()) return child->OnKeyUp(key, lParam), 1;
    Button* clicked = nullptr;
    Button::Callback handler;
    if (key == kLeftButton) {
        for (Slider* slider : sliders_) {
            // Released for all sliders, wherever the pointer is by now, so a drag that left its
            // thumb ends too.
            slider->dragging_ = false;
            if (SpriteActor* thumb = slider->GetThumb()) thumb->SetFrame(0);
        }
        ForEachButton([&](Button* button) {
            // Read before OnPointerUp, which may change the pressed state. The release must find
            // the button still hovered, so dragging off it cancels the click.
            bool qualifies = button->IsPressed() && button->IsHovered() && !button->GetPressArgument() &&
                             button->IsVisible();
            if (qualifies) {
                clicked = button;
                handler = button->onClick_;
            }
            button->OnPointerUp();
            // Stops at the first button that qualifies, so one release gives one click at most.
            return !qualifies;
        });
    }
    OnKeyReleased(static_cast<int>(key));
    // Last, from the copy: the handler may replace the screen and so delete this window.
    if (clicked != nullptr && handler) handler(clicked);
    return 1;
}

int Window::OnChar(uintptr_t code, intptr_t lParam) {
    if (closing_) return 1;
    // Drops control characters, such as backspace (8) and delete (127), before a child could get
    // them.
    if (code < 32 || code == 127) return 1;
    if (Window* child = HitChildWindow()) return child->OnChar(code, lParam), 1;
    OnCharTyped(static_cast<int>(code));
    return 1;
}

void Window::ShowButtonTooltips() {
    // A button hidden under a resting pointer is left as a move off it would leave it, so its
    // tooltip and the hints its leave handler hides go with it; a button shown in its place
    // (a switch's partner) takes the hover at once, so a second click needs no move between.
    bool hiddenUnderPointer = false;
    ForEachButton([&](Button* button) {
        if (button->IsHovered() && !button->IsVisible()) {
            button->OnPointerLeave();
            hiddenUnderPointer = true;
        }
        return true;
    });
    // While a child window lies under the pointer the hover belongs to it, so nothing here is lit.
    if (hiddenUnderPointer && HitChildWindow() == nullptr) HoverButtonAtPointer();
    // The tooltip's button has lost the pointer or is hidden. Forgetting it also lets the same
    // button show its tooltip again later.
    if (tooltipButton_ != nullptr && (!tooltipButton_->IsHovered() || !tooltipButton_->IsVisible())) {
        tooltipButton_ = nullptr;
        tooltip_->FadeOut();
    }
    for (auto layer = buttons_.rbegin(); layer != buttons_.rend(); ++layer)
        for (Button* button : layer->second) {
            // Passing over the button that already has the tooltip keeps it from being rebuilt and
            // faded in anew on each update. A hover of exactly 0.5 seconds is still too short.
            if (button->GetHoverTime() <= kTooltipDelaySeconds || button == tooltipButton_ ||
                button->GetCaption().empty() || !button->IsVisible())
                continue;
            // The caption is the title; a row repeating it would only say it twice, so a
            // button's hint is its title alone, on the box made for a lone title.
            tooltip_->Clear();
            tooltip_->SetBackgroundKind(Game::Tooltip::kEmptyBackground);
            tooltip_->SetTitle(button->GetCaption());
            tooltip_->Layout();
            tooltip_->SetStyle(3);
            tooltip_->FadeIn();
            tooltip_->PlaceNear(button);
            tooltipButton_ = button;
            break;
        }
}

int Window::Update(int ms) {
    if (closing_) {
        // Cleared before the action runs, because the window may be gone afterwards; one that
        // survives its action takes input and draws again.
        closing_ = false;
        // From a copy: the action usually deletes this window and the stored one with it.
        if (Action action = deferredAction_) action();
        return 1;
    }
    // Milliseconds to scaled seconds: 16 ms at a time scale of 2 gives 0.032.
    float dt = static_cast<float>(ms) / 1000.0f * timeScale_;
    // Runs on while the window is paused, as the tooltips do.
    sinceClick_ += dt;
    ShowButtonTooltips();
    // The shared flag outlives the window, so the loop below can still ask it after a child's
    // action has deleted this window.
    std::shared_ptr<bool> alive = Liveness();
    // A pause holds this window's actors and OnUpdate, not its child windows.
    if (!paused_) {
        root_->Update(dt);
        top_->Update(dt);
        OnUpdate(dt);
    }
    // A copy: a box's deferred close erases it from the list, and its action may delete this
    // window by replacing the screen.
    std::vector<Window*> children = children_;
    for (Window* child : children) {
        // Asked before children_ is touched, since that list is gone with the window. The search
        // that follows only compares pointers, so a child deleted by an earlier one is skipped
        // without being read.
        if (!*alive) break;
        if (std::find(children_.begin(), children_.end(), child) == children_.end()) continue;
        // Gets the unscaled milliseconds, as each child applies its own time scale.
        child->Update(ms);
    }
    return 1;
}

int Window::Render() {
    if (closing_) return 1;
    root_->TraverseAsRoot(baseState_);
    top_->TraverseAsRoot(baseState_);
    OnRender();
    // Children come last and so lie over both layers, this window's tooltip included.
    for (Window* child : children_) child->Render();
    if (!firstRenderDone_) {
        SendMousePosition();
        firstRenderDone_ = true;
    }
    return 1;
}

void Window::AddChildWindow(Window* child) {
    // The window owns the child from here on. Added at the end, it is drawn last and asked first
    // for input.
    children_.push_back(child);
    child->parentWindow_ = this;
}

Window* Window::GetChildWindow(int index) const {
    QZ_ASSERT(index >= 0);
    QZ_ASSERT(index < static_cast<int>(children_.size()));
    return children_[index];
}

void Window::RemoveChildWindow(Window* child) {
    auto entry = std::find(children_.begin(), children_.end(), child);
    // An unknown or already removed child is ignored and not deleted.
    if (entry == children_.end()) return;
    // Taken off the list before the delete, so nothing that runs during its destruction can find
    // it there.
    children_.erase(entry);
    delete child;
    // The pointer may now rest on something the child covered, which gets its hover without a
    // move.
    SendMousePosition();
}

void Window::ForEachChildWindow(const std::function<bool(Window*)>& predicate) {
    std::shared_ptr<bool> alive = Liveness();
    std::vector<Window*> children = children_;
    for (Window* child : children) {
        if (!*alive) return;
        if (std::find(children_.begin(), children_.end(), child) == children_.end()) continue;
        // Taken before the predicate runs, as that may delete the child; the flag can still be
        // read then, while the child's own list cannot.
        std::shared_ptr<bool> childAlive = child->Liveness();
        if (!predicate(child)) return;
        if (!*alive) return;
        if (!*childAlive) continue;
        std::vector<Window*> grandchildren = child->children_;
        for (Window* grandchild : grandchildren) {
            if (!*childAlive) break;
            if (std::find(child->children_.begin(), child->children_.end(), grandchild) ==
                child->children_.end())
                continue;
            grandchild->ForEachChildWindow(predicate);
        }
    }
}

void Window::ShowChildWindow(const std::string& name) {
    for (Window* child : children_)
        if (child->windowName_ == name) {
            child->shown_ = true;
            SetLayerVisible(child->root_, true);
            // Shown under a resting pointer, it hovers what lies there once its next drawing has
            // placed its buttons, as a new box does after its first, so a click needs no move.
            child->firstRenderDone_ = false;
        }
}

void Window::Hide() {
    // Needed besides hiding the layer: HitChildWindow does not test the layer of a child with
    // takesEveryClick_, so a hidden one would go on catching all input.
    shown_ = false;
    SetLayerVisible(root_, false);
}

// Only marks the window; the removal happens in its next Update, so Close can be called from the
// window's own handlers. The first request wins, and later Close or CloseWith calls do nothing.
// Without a parent the action has no effect and the window carries on.
void Window::Close() {
    if (closing_) return;
    closing_ = true;
    deferredAction_ = [this] {
        if (parentWindow_ != nullptr) parentWindow_->RemoveChildWindow(this);
    };
}

void Window::CloseWith(Action action) {
    if (closing_) return;
    closing_ = true;
    // The action replaces the removal from the parent, so a window that is to go must be removed
    // by the action itself.
    deferredAction_ = std::move(action);
}

void Window::RegisterButton(Button* button, int layer) {
    QZ_ASSERT(button != nullptr);
    // Layer -1 stands for the default, layer 1. The button is only noted here; the destructor does
    // not delete it through this list.
    buttons_[layer == -1 ? 1 : layer].push_back(button);
}

void Window::AddSlider(Slider* slider) {
    // A slider listed twice would get each move twice.
    QZ_ASSERT(std::find(sliders_.begin(), sliders_.end(), slider) == sliders_.end());
    sliders_.push_back(slider);
}

// Keeps walking after a match to catch a second button of the same name, which is fatal. Null when
// there is none.
Button* Window::GetButton(const std::string& name) const {
    Button* found = nullptr;
    ForEachButton([&](Button* button) {
        if (button->GetUniqueName() != name) return true;
        if (found != nullptr) appFatalErrorAt("Multiple buttons with name " + name, __FILE__, __LINE__);
        found = button;
        return true;
    });
    return found;
}

// For callers that cannot do without the button: a wrong name is reported with the window and its
// layout. The three handler setters go through it.
Button& Window::NamedButton(const std::string& name) const {
    Button* button = GetButton(name);
    if (button == nullptr)
        appFatalErrorAt("No button named " + name + " in window " + windowName_ +
                            (layoutFiles_.empty() ? "" : " (layout " + layoutFiles_ + ")"),
                        __FILE__, __LINE__);
    return *button;
}

void Window::SetClickHandler(const std::string& name, std::function<void(Button*)> handler) {
    NamedButton(name).onClick_ = std::move(handler);
}

void Window::SetHoverEnterHandler(const std::string& name, std::function<void(Button*)> handler) {
    NamedButton(name).onHoverEnter_ = std::move(handler);
}

void Window::SetHoverLeaveHandler(const std::string& name, std::function<void(Button*)> handler) {
    NamedButton(name).onHoverLeave_ = std::move(handler);
}

Game::GridObject* Window::FindObject(const std::string& uniqueName) const {
    if (root_ == nullptr) return nullptr;
    Game::GridObject* found = nullptr;
    root_->FindChildIf(
        [&](Actor* actor) {
            auto* object = static_cast<Game::GridObject*>(
                mflect::object_cast(actor, Game::GridObject::StaticTypeInfo()));
            if (object == nullptr || object->GetUniqueName() != uniqueName) return false;
            // Kept from inside the search, already cast, so the result of FindChildIf is not
            // needed.
            found = object;
            return true;
        },
        true);
    return found;
}

// Replays a pointer move at the present position, so that hovering is right after windows or
// buttons have changed under a resting pointer. A child takes the position from its parent, which
// uses the same coordinates because OnMouseMove passes them on unchanged.
void Window::SendMousePosition() {
    int x = 0, y = 0;
    if (parentWindow_ != nullptr) {
        x = static_cast<int>(parentWindow_->mousePos_.x);
        y = static_cast<int>(parentWindow_->mousePos_.y);
    } else {
        // A screen shown before the pointer first moves hovers nothing: it would otherwise
        // light the button under the clamped start position with its tooltip.
        if (!uiPointerMoved) return;
        appGetCursorPos(x, y);
    }
    OnMouseMove(0, PackPosition(x, y));
}

}  // namespace Engine
