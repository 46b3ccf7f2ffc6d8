#pragma once
// A rope across water or a gap: a second hit rectangle and a second selection frame
// ("Selection2") beside the grid object's own.
#include "src/grid/grid_object.h"

namespace Game {

class Rope : public GridObject {
public:
    // The record registered as "Rope", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // With DrawHitBoxes, the second box at the world position.
    void Draw() override;
    // False unless visible; else the grid object's test, or strictly inside the second box.
    bool HitTest(const Deku2D::Vector2& point) override;
    // The grid object's binding, then "Selection2" found and hidden.
    void OnLoaded() override;
    // "Selection2" follows the hover whatever Selectable says.
    void OnHoverEnter() override;
    void OnHoverLeave() override;
    // Both frames show the verdict while "Selection" exists; 3 changes neither.
    void SetSelectionFrame(int kind) override;

    // Stores the box ordered on each axis (an axis with a NaN bound stays as it is).
    void SetHitBox2(const Engine::Box& box);
    Engine::Box GetHitBox2() const { return HitBox2; }
    Engine::SpriteActor* GetSelection2() const { return selection2_; }

    // Reflected under this name.
    Engine::Box HitBox2;

private:
    Engine::SpriteActor* selection2_ = nullptr;
};

}  // namespace Game
