#pragma once
// A building place: the buildings that can be built on it ("template:object path" entries
// joined by ','), from which the level screen makes its building menu.
#include <string>

#include "src/grid/grid_object.h"

namespace Game {

class BuildingSlot : public GridObject {
public:
    // The record registered as "BuildingSlot", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    std::string GetVariantsOfBuilding() const { return VariantsOfBuilding; }

    // Reflected properties, named as their keys.
    std::string VariantsOfBuilding;
    Deku2D::Vector2 BagOffset{0.0f, 0.0f};
};

}  // namespace Game
