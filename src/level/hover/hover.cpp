// Following the pointer over the map: the grid objects under it, the frontmost of them as
// hovered_, and the hover of an object or of a building slot entered and left as it changes.
#include <algorithm>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/cursors.h"
#include "src/widgets/tooltip.h"

namespace {

// The HUD strip covers the screen above this y; the map below it is not hit-tested there.
constexpr float kHudStripBottom = 54.0f;

bool IsSlot(const Game::GridObject* object) {
    return object->TemplateName.compare(0, 4, "Slot") == 0;
}

// The last entry moves into the place of the removed one.
void RemoveSwappingLast(std::vector<Game::GridObject*>& list, const Game::GridObject* object) {
    const auto found = std::find(list.begin(), list.end(), object);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}

}  // namespace

int GameScreen::OnMouseMove(uintptr_t wParam, intptr_t lParam) {
    const int result = Engine::Window::OnMouseMove(wParam, lParam);
    if (hud_ != nullptr && !levelOver_ && state_ == Playing && hud_->GetRoot()->HitTest(GetMousePosition()))
        EndMapHover();
    return result;
}

void GameScreen::EndMapHover() {
    if (hovered_ == nullptr) return;
    OnHoverLeave();
    if (IsSlot(hovered_)) DropSlotOption();
    RemoveSwappingLast(objectsUnderPointer_, hovered_);
    hovered_ = nullptr;
}

void GameScreen::OnMouseMoved(const Deku2D::Vector2& position) {
    if (levelOver_ || state_ != Playing || IsButtonHovered()) return;
    if (position.y < kHudStripBottom) {
        EndMapHover();
        return;
    }
    if (hud_ != nullptr) hud_->ReleaseHover();
    // Entries that are no longer children of the grid left without ForgetObject: they are
    // dropped unread, by their pointers alone.
    std::vector<Game::GridObject*> met;
    for (int i = 0; i < grid_->GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(grid_->GetChild(i));
        if (object == nullptr) continue;
        const bool listed = std::find(objectsUnderPointer_.begin(), objectsUnderPointer_.end(), object) !=
                            objectsUnderPointer_.end();
        if (object->HitTest(GetMousePosition())) {
            met.push_back(object);
            if (!listed) objectsUnderPointer_.push_back(object);
        } else if (listed) {
            if (object == hovered_) {
                IsSlot(object) ? OnSlotHoverLeave(object) : OnHoverLeave();
                hovered_ = nullptr;
            }
            RemoveSwappingLast(objectsUnderPointer_, object);
        }
    }
    std::erase_if(objectsUnderPointer_, [&met](const Game::GridObject* entry) {
        return std::find(met.begin(), met.end(), entry) == met.end();
    });
    // A hovered object gone from the grid cannot be asked whether it was a slot.
    if (hovered_ != nullptr && grid_->IndexOf(hovered_) == -1) {
        DropSlotOption();
        ClearHoverLook();
        hovered_ = nullptr;
    }
    // An object made hovered_ by a replacement while the pointer was elsewhere was never in the
    // list: its hover ends here, as if the pointer had left it, or its tooltip would come back
    // with the next refresh.
    if (hovered_ != nullptr && std::find(met.begin(), met.end(), hovered_) == met.end()) {
        IsSlot(hovered_) ? OnSlotHoverLeave(hovered_) : OnHoverLeave();
        hovered_ = nullptr;
    }
    std::stable_sort(
        objectsUnderPointer_.begin(), objectsUnderPointer_.end(),
        [](const Game::GridObject* a, const Game::GridObject* b) { return a->drawIndex_ > b->drawIndex_; });
    if (objectsUnderPointer_.empty()) return;
    Game::GridObject* front = objectsUnderPointer_.front();
    if (front == hovered_ && !IsSlot(hovered_)) return;
    if (hovered_ != nullptr) IsSlot(hovered_) ? OnSlotHoverLeave(hovered_) : OnHoverLeave();
    hovered_ = front;
    IsSlot(hovered_) ? OnSlotHoverEnter(hovered_, position) : OnHoverEnter();
}

void GameScreen::ForgetObject(Game::GridObject* object) {
    if (object == nullptr) return;
    if (hovered_ == object) {
        if (IsSlot(object)) DropSlotOption();
        ClearHoverLook();
        hovered_ = nullptr;
    }
    std::erase(objectsUnderPointer_, object);
}

// Nothing moves the pointer off an object that leaves or hides under it, so the tooltip and the
// cursor of its hover go here.
void GameScreen::ClearHoverLook() {
    Game::SetCursor(demolitionMode_ ? Game::CursorBombRed : Game::CursorMain4);
    hoverCanDemolish_ = false;
    hoverTooltip_->FadeOut();
}

void GameScreen::LeaveHiddenHover() {
    if (hovered_ == nullptr || hovered_->IsVisible()) return;
    Game::GridObject* hidden = hovered_;
    IsSlot(hidden) ? OnSlotHoverLeave(hidden) : OnHoverLeave();
    ForgetObject(hidden);
}

void GameScreen::RefreshHover() {
    if (hovered_ == nullptr) return;
    IsSlot(hovered_) ? OnSlotHoverEnter(hovered_, GetMousePosition()) : OnHoverEnter();
}

void GameScreen::DropSlotOption() {
    slotOptionAvailable_ = slotOptionUnderPointer_ = -1;
    ClearSlotChoice();
}
