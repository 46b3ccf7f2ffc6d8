#pragma once
// A placeholder in a level file or a window layout: the object made from the template it
// names receives every value the placeholder's document sets (GridObject::CopyPropertiesFrom).
// Every value starts as its registered default, so a key left out overrides nothing.
#include <string>

#include "src/engine/transform_actor.h"
#include "src/grid/cell_tuple.h"
#include "src/grid/game_resources.h"

namespace Game {

class GridObjectHolder : public Engine::TransformActor {
public:
    // The record registered as "GridObjectHolder", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    void SetJoyCells(const std::string& text) { SetCellTuplesFromText(JoyCells, text, "JoyCells"); }
    std::string GetJoyCells() const { return CellTuplesToText(JoyCells); }

    // Reflected properties, named as their keys. A count of -1 in Requires or Produces keeps
    // the object's own count.
    std::string VariantsOfBuilding;
    Deku2D::Vector2 BagOffset{0.0f, 0.0f};
    bool IsSettlementPart = false;
    std::string NextBypassName;
    std::string Script;
    bool IsRoadElement = false;
    GameResources Requires{-1, -1, -1, -1, -1};
    GameResources Produces{-1, -1, -1, -1, -1};
    float InternalTimeout = -1.0f;
    CellTuples JoyCells;
    bool Selectable = true;
    std::string Text;
    std::string Caption;
    int RenderOrder = 0;
};

}  // namespace Game
