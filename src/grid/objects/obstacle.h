#pragma once
// Something in the way (a stone, a rock, a fallen trunk); a road element belongs to the road the
// level asks to rebuild.
#include "src/grid/grid_object.h"

namespace Game {

class Obstacle : public GridObject {
public:
    // The record registered as "Obstacle", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    // Clearing the mark also hides the linked markers.
    void SetIsRoadElement(const bool& isRoadElement);
    bool GetIsRoadElement() const { return IsRoadElement; }

    // The actors that mark the obstacle as a road element, linked by the level screen.
    Engine::Actor* markers_[2] = {};

    // Reflected properties, named as their keys.
    bool IsRoadElement = false;
    Deku2D::Vector2 CraterOffset{0.0f, 0.0f};
};

}  // namespace Game
