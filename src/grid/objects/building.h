#pragma once
// A building on the map: the grid object with the values the level screen's building rules
// read (level, production, refunds, the cells where workers celebrate) and a limit box that the
// debug view outlines.
#include <optional>
#include <string>

#include "src/grid/grid_object.h"

namespace Game {

class Building : public GridObject {
public:
    // The record registered as "Building", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The grid object's overlay, then with DrawHitBoxes the limit box at the world position.
    void PostDraw() override;

    std::string GetProductionTemplateVariant() const { return ProductionTemplateVariant; }
    void SetJoyCells(const std::string& text) { SetCellTuplesFromText(JoyCells, text, "JoyCells"); }
    std::string GetJoyCells() const { return CellTuplesToText(JoyCells); }

    // Reflected properties, named as their keys.
    CellTuples JoyCells;
    unsigned Level = 1;
    Deku2D::Vector2 ProductionPoint{0.0f, 0.0f};
    // Stored as given, unordered.
    Engine::Box LimitBox;
    std::string ProductionTemplateVariant = "nothing";
    bool IsAHouseKind = false;
    GameResources RefundResources;
    Deku2D::Vector2 StartOffset{0.0f, 0.0f};
    Deku2D::Vector2 BagOffset{0.0f, 0.0f};
    Deku2D::Vector2 CraterOffset{0.0f, 0.0f};
    bool IsSettlementPart = false;

    // Where the building slot stood, once the building was put on one; kept through the
    // building's forms, it places the kit bag of a demolition.
    std::optional<Deku2D::Vector2> slotPosition_;
};

}  // namespace Game
