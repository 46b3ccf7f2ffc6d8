/*
 * Gives the rope a second hit box and a second selection sprite that work beside those of
 * GridObject. Each override except Draw calls the base version as well, and OnLoaded has to run
 * before the hover and frame methods can reach the second sprite.
 */
#include "src/grid/objects/rope.h"

#include "src/data/data_types.h"
#include "src/engine/utils/find_named.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Rope, Game::Rope, GridObject)
MFLECT_ACCESSOR(Rope, HitBox2, Box, &Rope::SetHitBox2, &Rope::GetHitBox2)

MFLECT_DEFINE_STATIC_TYPE_INFO(Rope, "Rope")

void Rope::Draw() {
    if (DrawHitBoxes) OutlineBox(HitBox2, 0xFFFFFF00);
}

bool Rope::HitTest(const Deku2D::Vector2& point) {
    if (!IsVisible()) return false;
    if (GridObject::HitTest(point)) return true;
    const float x = point.x - renderState_.Position.x, y = point.y - renderState_.Position.y;
    // The comparisons are strict: a point on the edge misses, and a box without width or height is
    // never hit.
    return HitBox2.Min.x < x && x < HitBox2.Max.x && HitBox2.Min.y < y && y < HitBox2.Max.y;
}

void Rope::OnLoaded() {
    GridObject::OnLoaded();
    // Without a visual selection2_ keeps its null, which the methods below check for.
    if (GetVisual() == nullptr) return;
    selection2_ = Engine::Utils::FindNamed<Engine::SpriteActor>(*GetVisual(), "Selection2");
    if (selection2_ != nullptr) selection2_->SetVisible(false);
}

void Rope::OnHoverEnter() {
    GridObject::OnHoverEnter();
    if (selection2_ != nullptr) selection2_->SetVisible(true);
}

void Rope::OnHoverLeave() {
    GridObject::OnHoverLeave();
    if (selection2_ != nullptr) selection2_->SetVisible(false);
}

void Rope::SetSelectionFrame(int kind) {
    GridObject::SetSelectionFrame(kind);
    if (GetSelection() != nullptr && kind != 3 && selection2_ != nullptr) selection2_->SetFrame(kind);
}

void Rope::SetHitBox2(const Engine::Box& box) {
    // Max goes in first because SetMin orders the new corner against the Max already stored.
    HitBox2.Max = box.Max;
    HitBox2.SetMin(box.Min);
}

}  // namespace Game
