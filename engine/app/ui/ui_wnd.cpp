/*
 * Implements a tree of windows in which input, time and drawing pass from parent to children,
 * while commands climb to the parent. Input handlers first ask BlocksInput, then normally call the
 * active child only. Update advances elapsedMs_, the clock that decides whether an effect blocks
 * input or transforms drawing. A parent owns its children and deletes them in RemoveChild and in
 * its destructor. The child list ends in a null entry, which counting and adding rely on; walks
 * use a snapshot because handlers may change the list.
 */
#include "engine/app/ui/ui_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_flags.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"
#include "engine/media/font/text.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/sound.h"
#include "engine/media/sprite/sprite.h"

UIWnd* uiActiveWindow = nullptr;

namespace {

// Longest text SetText keeps, in UTF-16 units; the rest is cut off.
constexpr size_t kMaxTextUnits = 65535;
constexpr uint32_t kBoundsColour = 0xFFFF00FF;
constexpr uint32_t kHighlightedBoundsColour = 0xFFFFFFFF;

// Folds only the letters A to Z. The loop stops at the shorter name's end, so the last comparison
// rejects a mere prefix: "OK" against "okay" compares the terminator with 'a'.
bool SameNameIgnoringCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return *a == *b;
}

platform::gpu::Matrix Identity() {
    platform::gpu::Matrix matrix{};
    for (int i = 0; i < 4; ++i) matrix.m[i][i] = 1.0f;
    return matrix;
}

// With row vectors the left matrix acts first, so the order of the arguments matters.
platform::gpu::Matrix Multiply(const platform::gpu::Matrix& a, const platform::gpu::Matrix& b) {
    platform::gpu::Matrix product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k) product.m[row][column] += a.m[row][k] * b.m[k][column];
    return product;
}

platform::gpu::Matrix Translation(float x, float y) {
    platform::gpu::Matrix matrix = Identity();
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    return matrix;
}

// Scale and rotation about the origin, for row vectors.
platform::gpu::Matrix ScaleRotation(float scale, float radians) {
    platform::gpu::Matrix matrix = Identity();
    matrix.m[0][0] = scale * std::cos(radians);
    matrix.m[0][1] = scale * std::sin(radians);
    matrix.m[1][0] = -scale * std::sin(radians);
    matrix.m[1][1] = scale * std::cos(radians);
    return matrix;
}

}  // namespace

UIWnd::UIWnd() = default;

// The flag is cleared first so that walks holding a copy of it can stop. Children are then deleted
// from the front, and the window leaves the registered list and uiActiveWindow so that neither
// keeps a dangling pointer.
UIWnd::~UIWnd() {
    *alive_ = false;
    for (CSprite*& image : images_) {
        if (image != nullptr) grReleaseSprite(image);
        image = nullptr;
    }
    while (GetChildCount() > 0) RemoveChild(wndChildren_.front());
    if (wndFont_ != nullptr) grReleaseFont(wndFont_);
    uiUnregisterWindow(this);
    if (uiActiveWindow == this) uiActiveWindow = nullptr;
}

// Counts up to the first null, so a list of A, B, null gives 2. The terminator must stay in the
// list.
int UIWnd::GetChildCount() const {
    return static_cast<int>(std::find(wndChildren_.begin(), wndChildren_.end(), nullptr) -
                            wndChildren_.begin());
}

UIWnd* UIWnd::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? wndChildren_[index] : nullptr;
}

UIWnd* UIWnd::GetActiveChild() const {
    return GetChild(activeIndex_);
}

// Null is refused explicitly, since the search would otherwise find the terminator.
bool UIWnd::HasChild(const UIWnd* child) const {
    return child != nullptr &&
           std::find(wndChildren_.begin(), wndChildren_.end(), child) != wndChildren_.end();
}

std::vector<UIWnd*> UIWnd::ChildrenSnapshot() const {
    return {wndChildren_.begin(), wndChildren_.begin() + GetChildCount()};
}

bool UIWnd::BlocksInput() const {
    if (!effect_) return false;
    // The full period still counts as running: with start 0 and period 1000, time 1000 has not run
    // out but 1001 has.
    bool ranOut = elapsedMs_ - effect_->start > effect_->period;
    return effect_->type == 0 || (ranOut && effect_->type % 2 == 0);
}

bool UIWnd::EffectRunning() const {
    if (!effect_ || effect_->type == 0) return false;
    // Odd types stay in force after their period, holding the final transform; even types stop
    // transforming once theirs is over.
    return effect_->type % 2 != 0 || elapsedMs_ - effect_->start <= effect_->period;
}

template <class Call>
int UIWnd::UntilHandledFromLast(Call call) {
    // This copy outlives the window, so the flag can still be read after a call has deleted it.
    std::shared_ptr<bool> alive = alive_;
    std::vector<UIWnd*> children = ChildrenSnapshot();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // An earlier call may have removed and deleted this child; the snapshot pointer is only
        // compared, not followed, until it is found in the list again.
        if (!HasChild(*child)) continue;
        int result = call(*child);
        // Tested before the next HasChild, which would read members of a deleted window. Deletion
        // counts as handled.
        if (!*alive) return 1;
        if (result != 0) return 1;
    }
    return 0;
}

template <class Call>
int UIWnd::ToActiveChild(Call call) {
    UIWnd* active = GetActiveChild();
    return active != nullptr ? call(active) : 0;
}

int UIWnd::OnKeyDown(uintptr_t key, intptr_t lParam) {
    if (BlocksInput()) return 1;
    if (uiBroadcastInput) {
        std::shared_ptr<bool> alive = alive_;
        // Key down goes to the children from first to last and their answers are ignored, unlike
        // key up, which stops at the first child that handles it.
        for (UIWnd* child : ChildrenSnapshot()) {
            if (!HasChild(child)) continue;
            child->OnKeyDown(key, lParam);
            if (!*alive) break;
        }
        return 0;
    }
    return ToActiveChild([&](UIWnd* child) { return child->OnKeyDown(key, lParam); });
}

int UIWnd::OnKeyUp(uintptr_t key, intptr_t lParam) {
    if (BlocksInput()) return 1;
    if (uiBroadcastInput)
        return UntilHandledFromLast([&](UIWnd* child) { return child->OnKeyUp(key, lParam); });
    return ToActiveChild([&](UIWnd* child) { return child->OnKeyUp(key, lParam); });
}

int UIWnd::OnChar(uintptr_t code, intptr_t lParam) {
    if (BlocksInput()) return 1;
    return ToActiveChild([&](UIWnd* child) { return child->OnChar(code, lParam); });
}

int UIWnd::OnMouseWheel(float notches, uintptr_t wParam, intptr_t lParam) {
    if (BlocksInput()) return 1;
    if (uiBroadcastInput)
        return UntilHandledFromLast(
            [&](UIWnd* child) { return child->OnMouseWheel(notches, wParam, lParam); });
    return ToActiveChild([&](UIWnd* child) { return child->OnMouseWheel(notches, wParam, lParam); });
}

int UIWnd::OnMouseMove(uintptr_t wParam, intptr_t lParam) {
    if (BlocksInput()) return 1;
    // The child's answer is dropped, so a move counts as unhandled unless this window's effect
    // blocks it.
    ToActiveChild([&](UIWnd* child) { return child->OnMouseMove(wParam, lParam); });
    return 0;
}

int UIWnd::OnInputEvent(uintptr_t a, uintptr_t b, intptr_t c) {
    if (BlocksInput()) return 1;
    return ToActiveChild([&](UIWnd* child) { return child->OnInputEvent(a, b, c); });
}

void UIWnd::MoveBy(int dx, int dy) {
    for (UIWnd* child : ChildrenSnapshot()) child->MoveBy(dx, dy);
    wndX_ = static_cast<int16_t>(wndX_ + dx);
    wndY_ = static_cast<int16_t>(wndY_ + dy);
}

int UIWnd::OnCommand(int code) {
    return parent_ != nullptr ? parent_->OnCommand(code) : 0;
}

int UIWnd::OnCommandParam(int code, intptr_t param) {
    return parent_ != nullptr ? parent_->OnCommandParam(code, param) : 0;
}

// Passes the notice down the whole subtree and returns the number of direct children, not a
// handled flag.
int UIWnd::OnActiveChildChanged() {
    std::vector<UIWnd*> children = ChildrenSnapshot();
    for (UIWnd* child : children) child->OnActiveChildChanged();
    return static_cast<int>(children.size());
}

int UIWnd::Update(int ms) {
    // A hidden window's clock stands still, so its effect pauses and its children are not updated.
    if (IsHidden()) return 0;
    elapsedMs_ += ms;
    return UntilHandledFromLast([ms](UIWnd* child) { return child->Update(ms); });
}

// Needs a record that EffectRunning has accepted. For period 1000 at 250 ms, t is 0.25 for an odd
// type and 0.75 for an even one. Types above 3 square it for the travel only, so type 5 has
// covered 0.0625 of the way to the effect's point while scale and rotation stand at 0.25.
void UIWnd::ApplyEffectTransform() const {
    float t =
        std::min(1.0f, static_cast<float>(elapsedMs_ - effect_->start) / static_cast<float>(effect_->period));
    if (effect_->type % 2 == 0) t = 1.0f - t;
    float carried = effect_->type > 3 ? t * t : t;
    float cx = wndX_ + wndWidth_ / 2.0f, cy = wndY_ + wndHeight_ / 2.0f;
    float tx = cx + (effect_->x - cx) * carried, ty = cy + (effect_->y - cy) * carried;
    grPushMatrix();
    // Moves the window's centre to the origin, scales and turns it there, then carries it to the
    // travelled centre; otherwise it would turn about the screen's corner.
    grSetMatrix(Multiply(Multiply(Translation(-cx, -cy),
                                  ScaleRotation(1.0f + (effect_->scale - 1.0f) * t, effect_->rotate * t)),
                         Translation(tx, ty)));
}

int UIWnd::Render() {
    if (IsHidden()) return 0;
    bool transformed = EffectRunning();
    if (transformed) ApplyEffectTransform();
    if (uiShowBounds)
        grDrawRect(wndX_, wndY_, wndX_ + wndWidth_, wndY_ + wndHeight_,
                   flags_ & kHighlightFlag ? kHighlightedBoundsColour : kBoundsColour);
    if (UntilHandledFromLast([](UIWnd* child) { return child->Render(); }) != 0) return 1;
    if (transformed) grPopMatrix();
    return 0;
}

UIWnd* UIWnd::AddActiveChild(UIWnd* child) {
    if (child == nullptr) return nullptr;
    // The new child will take the first null slot, whose index equals the present count, so this
    // must be read before AddChild.
    activeIndex_ = static_cast<int8_t>(GetChildCount());
    return AddChild(child, true);
}

void UIWnd::InheritFont(UIWnd* child) const {
    // The child gives up its own reference and takes a new one, which its destructor releases.
    if (child->wndFont_ != nullptr) grReleaseFont(child->wndFont_);
    child->wndFont_ = wndFont_ != nullptr ? grAddRefFont(wndFont_) : nullptr;
}

UIWnd* UIWnd::AddChild(UIWnd* child, bool inheritFont) {
    if (child == nullptr) return nullptr;
    child->parent_ = this;
    if (inheritFont) InheritFont(child);
    auto slot = std::find(wndChildren_.begin(), wndChildren_.end(), nullptr);
    *slot = child;
    // Filling the last slot used up the terminator, so another is added: A, null becomes A, B,
    // null.
    if (slot + 1 == wndChildren_.end()) wndChildren_.push_back(nullptr);
    return child;
}

UIWnd* UIWnd::InsertChildFront(UIWnd* child, bool inheritFont) {
    if (child == nullptr) return nullptr;
    UIWnd* active = GetActiveChild();
    child->parent_ = this;
    if (inheritFont) InheritFont(child);
    wndChildren_.insert(wndChildren_.begin(), child);
    if (active != nullptr) {
        activeIndex_ = 0;
        for (int i = 0; i < GetChildCount(); ++i)
            if (SameNameIgnoringCase(wndChildren_[i]->name_, active->name_)) {
                activeIndex_ = static_cast<int8_t>(i);
                break;
            }
    }
    return child;
}

void UIWnd::RemoveChild(UIWnd* child) {
    auto entry = std::find(wndChildren_.begin(), wndChildren_.begin() + GetChildCount(), child);
    if (child == nullptr || entry == wndChildren_.begin() + GetChildCount()) return;
    UIWnd* active = child == GetActiveChild() ? nullptr : GetActiveChild();
    // Both facts about the active child are taken before the erase, which shifts the indexes.
    bool removedActive = child == GetActiveChild();
    int removedIndex = static_cast<int>(entry - wndChildren_.begin());
    wndChildren_.erase(entry);
    // An earlier child moves the active one up by one; the same window stays active.
    if (active != nullptr && removedIndex < activeIndex_) --activeIndex_;
    int count = GetChildCount();
    // With A, B, C and C active, removing C leaves index 2 for two children, so it drops to 1 and
    // B's tree is among those notified. Removing the only child leaves -1 and sends no notice.
    if (activeIndex_ >= count) {
        activeIndex_ = static_cast<int8_t>(count - 1);
        if (removedActive && activeIndex_ >= 0) OnActiveChildChanged();
    }
    // Deleted last, once the list and index are consistent, because the child's destructor may run
    // further code.
    delete child;
}

int UIWnd::GetActiveIndex() const {
    UIWnd* active = GetActiveChild();
    return activeIndex_ < 0 || active == nullptr ? activeIndex_ : active->GetActiveIndex();
}

bool UIWnd::Contains(int x, int y) const {
    if (IsHidden()) return false;
    // The right and bottom edges are outside: x 10 with width 5 covers 10 to 14. A negative size
    // covers the same area as its absolute value.
    return wndX_ <= x && x < wndX_ + std::abs(wndWidth_) && wndY_ <= y && y < wndY_ + std::abs(wndHeight_);
}

void UIWnd::OnHook21(intptr_t) {}

void UIWnd::OnHook24(intptr_t) {}

float UIWnd::GetValue() const {
    return 0.0f;
}

void UIWnd::SetState(int state) {
    // Entering state 0 also gives up the active place in the parent, which then has no active
    // child.
    if (state == 0 && parent_ != nullptr && parent_->GetActiveChild() == this) parent_->activeIndex_ = -1;
    // Sounds belong to exact transitions, 1 to 2 and 2 to 3, so setting the same state again is
    // silent.
    if (wndState_ == 1 && state == 2 && sndNormalActive_[0] != '\0') sndPlayOnce(sndNormalActive_, 0);
    if (wndState_ == 2 && state == 3 && sndActivePress_[0] != '\0') sndPlayOnce(sndActivePress_, 0);
    wndState_ = static_cast<int8_t>(state);
}

void UIWnd::SetText(const std::u16string& text) {
    // substr makes a copy, so the caller's buffer can be freed afterwards, as SetTextA does.
    text_ = text.substr(0, kMaxTextUnits);
}

void UIWnd::SetTextA(const char* text) {
    char16_t* wide = nullptr;
    strToWide(&wide, text);
    SetText(wide);
    memFree(wide);
}

std::pair<int, int> UIWnd::GetPosition() const {
    return {wndX_, wndY_};
}

// Children hold absolute positions and are shifted by the same distance: moving a window from (10,
// 10) to (30, 10) takes a child at (15, 20) to (35, 20). The distance must be worked out before
// wndX_ and wndY_ change.
void UIWnd::SetPosition(std::pair<int, int> point) {
    int dx = point.first - wndX_, dy = point.second - wndY_;
    for (UIWnd* child : ChildrenSnapshot()) {
        auto [x, y] = child->GetPosition();
        child->SetPosition({x + dx, y + dy});
    }
    wndX_ = static_cast<int16_t>(point.first);
    wndY_ = static_cast<int16_t>(point.second);
}

const char* UIWnd::GetTypeName() const {
    return "not specified";
}

void UIWnd::SetName(const std::string& name) {
    std::memset(name_, 0, sizeof name_);
    // At most 23 bytes are copied, so the last of the 24 stays zero and ends the string; longer
    // names are cut.
    std::memcpy(name_, name.data(), std::min(name.size(), sizeof name_ - 1));
}

void UIWnd::SetSize(int width, int height) {
    wndWidth_ = static_cast<int16_t>(width);
    wndHeight_ = static_cast<int16_t>(height);
}

void UIWnd::SetHidden(bool hidden) {
    flags_ = hidden ? flags_ | kHiddenFlag : flags_ & ~kHiddenFlag;
}

void UIWnd::SetHighlightedBounds(bool highlighted) {
    flags_ = highlighted ? flags_ | kHighlightFlag : flags_ & ~kHighlightFlag;
}

void UIWnd::SetEffect(const Effect& effect) {
    effect_ = std::make_unique<Effect>(effect);
    // A negative scale would mirror the window, so it is raised to 0.
    effect_->scale = std::max(0.0f, effect_->scale);
}

void UIWnd::SetStateSounds(const std::string& normalActive, const std::string& activePress) {
    std::memset(sndNormalActive_, 0, sizeof sndNormalActive_);
    std::memset(sndActivePress_, 0, sizeof sndActivePress_);
    // Room for 15 characters and the terminator; an empty name leaves a zero first byte, which
    // SetState takes as no sound.
    std::memcpy(sndNormalActive_, normalActive.data(),
                std::min(normalActive.size(), sizeof sndNormalActive_ - 1));
    std::memcpy(sndActivePress_, activePress.data(),
                std::min(activePress.size(), sizeof sndActivePress_ - 1));
}
