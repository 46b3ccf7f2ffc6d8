#pragma once
// The level map: a sprite actor whose children are the level's objects, with the terrain as
// integer layers of 66 x 50 cells of 16 pixels (grid_layer.h), the search layer the path
// searches run on, and for every cell the objects that stand on it.
//
// Ground codes (in CellsData and as footprint values): 0 blocked, 1 free, 2 boat water, 3
// drawn like 2, 4 and 5 cells that may be entered but not passed through.
#include <optional>
#include <vector>

#include "src/data/level_settings.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/grid_layer.h"

namespace Game {

class GridObject;

class Grid : public Engine::SpriteActor {
public:
    static constexpr int kColumns = GridLayer::kColumns;
    static constexpr int kRows = GridLayer::kRows;

    Grid();
    // The record registered as "Grid", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    // The layer texts of the level file.
    std::string GetCellsData() const { return cells_.GetText("cells_[c][r] >= 0"); }
    void SetCellsData(const std::string& text) { cells_.SetText(text, "CellsData"); }
    std::string GetShadowCellsData() const { return shadowCells_.GetText("shadowCells_[c][r] >= 0"); }
    void SetShadowCellsData(const std::string& text) { shadowCells_.SetText(text, "ShadowCellsData"); }
    std::string GetAirCellsData() const { return airCells_.GetText("airCells_[c][r] >= 0"); }
    void SetAirCellsData(const std::string& text) { airCells_.SetText(text, "AirCellsData"); }
    Game::LevelSettings GetLevelSettings() const { return LevelSettings; }
    void SetLevelSettings(const Game::LevelSettings& settings) { LevelSettings = settings; }

    // The search layer from the terrain, then the footprints of the children that are grid
    // objects but no workers, in child order, a later one overwriting: a visible object writes
    // its cells' path values, every one marks itself as the cell's object.
    void BuildPathMap();
    // The objects standing on each cell, workers and invisible objects included; a proxy
    // (an external reference with children) stands for the grid object loaded into it, which
    // takes the proxy's position.
    void RebuildCellLists();
    // The object the last BuildPathMap marked on the cell of the pixel position; null off the
    // grid.
    GridObject* GetObjectAtPoint(int x, int y) const;
    // A footprint cell on the playing field lies in shadow.
    bool IsInShadow(const GridObject& object) const;
    // The other objects, no workers, that share a cell list with the object, each once: cells
    // row by row, each list in order.
    std::vector<GridObject*> GetObjectsSharingCells(const GridObject& object) const;

    // Path-map values: -1 blocked, 0 free, -2 boat water, -3 and -4 the special cells.
    int GetPathValue(int column, int row) const { return pathMap_[column][row]; }
    const std::vector<GridObject*>& GetObjectsOnCell(int column, int row) const {
        return cellObjects_[static_cast<size_t>(column + row * kColumns)];
    }
    GridLayer& GetCells() { return cells_; }
    GridLayer& GetShadowCells() { return shadowCells_; }
    GridLayer& GetAirCells() { return airCells_; }

    // Reflected properties, named as their keys.
    bool GridVisible = false;
    Game::LevelSettings LevelSettings;

private:
    GridLayer cells_;
    GridLayer shadowCells_;
    GridLayer airCells_;
    int pathMap_[kColumns][kRows];
    GridObject* cellObject_[kColumns][kRows];
    // Row by row: index column + row x 66.
    std::vector<std::vector<GridObject*>> cellObjects_;
};

// The path-map value of a ground code: code 3 as code 2, any code outside 0..5 blocked.
int PathValueOfCode(int code);

// The grid cell (column, row) a footprint cell of an object at the pixel position lands on,
// when it lies on the playing field (columns 1..64, rows 1..48).
struct PlacedCell {
    int column;
    int row;
};
std::optional<PlacedCell> PlaceFootprintCell(const Deku2D::Vector2& position, int column, int row);

}  // namespace Game
