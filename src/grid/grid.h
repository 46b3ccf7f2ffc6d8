#pragma once
// The level map: a sprite actor whose children are the level's objects, with the terrain as
// integer layers of 66 x 50 cells of 16 pixels (grid_layer.h), the search layer the path
// searches run on, and for every cell the objects that stand on it.
//
// Ground codes (in CellsData and as footprint values): 0 blocked, 1 free, 2 boat water, 3
// drawn like 2, 4 and 5 cells that may be entered but not passed through.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "src/data/level_settings.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/grid_cell.h"
#include "src/grid/grid_layer.h"
#include "src/grid/kept_wave.h"
#include "src/grid/placement_record.h"
#include "src/grid/terrain_layers.h"

namespace Game {

class GridObject;
class Workman;

class Grid : public Engine::SpriteActor {
public:
    static constexpr int kColumns = GridLayer::kColumns;
    static constexpr int kRows = GridLayer::kRows;

    Grid();
    // The record registered as "Grid", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The level picture centred on the 1024 x 768 field and bottom-aligned, its animated
    // layers, and with GridVisible the ground codes of the cells and the cell lines
    // (grid_drawing.cpp).
    void Draw() override;
    // Where the picture stands from the grid's position: centred on the field and bottom-aligned
    // by its current frame's size; (0, 0) without a picture.
    Deku2D::Vector2 GetPictureOffset() const;
    // The picture's current frame size, (0, 0) without a picture.
    Deku2D::Vector2 GetPictureSize() const;
    // The sprite actor's update, then the layers move on.
    void Update(float dt) override;
    // The sprite actor's, then the layers of the picture (made again in place of earlier ones)
    // and the search layer.
    void OnLoaded() override;
    // Brings the search layer and the cell lists up to date, then draws the children in depth order
    // (grid_traverse.cpp): the negative RenderOrder first, then the objects of RenderOrder 0
    // row by row of the map, each once at its first cell (a worker standing between two other
    // objects after the rest of its row), numbering their drawIndex_; then the children that
    // are no grid objects, the last first; then the positive RenderOrder, numbered on. Ties of
    // RenderOrder keep the tree's order, the last child first.
    void Traverse(const Engine::RenderState& state) override;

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
    // its cells' path values, every one marks itself as the cell's object. Built again only
    // when the terrain or what it reads of those children changed (which raises the map
    // generation); the layer of the last search is set back to it either way.
    void BuildPathMap();
    // The objects standing on each cell, workers and invisible objects included; a proxy
    // (an external reference with children) stands for the grid object loaded into it, which
    // takes the proxy's position. Built again only when an object came, went, moved to
    // another cell or changed its footprint.
    void RebuildCellLists();
    // Rises whenever BuildPathMap finds the search layer's inputs changed: a search answer
    // kept from an earlier generation may be out of date.
    uint64_t GetMapGeneration() const { return mapGeneration_; }
    // The object the last BuildPathMap marked on the cell of the pixel position; null off the
    // grid.
    GridObject* GetObjectAtPoint(int x, int y) const;
    // A footprint cell on the playing field lies in shadow.
    bool IsInShadow(const GridObject& object) const;
    // The other objects, no workers, that share a cell list with the object, each once: cells
    // row by row, each list in order.
    std::vector<GridObject*> GetObjectsSharingCells(const GridObject& object) const;

    // Ground searches (grid_paths.cpp), in world cells (grid index minus 1). A breadth-first
    // wave over eight neighbours from the start to the nearest goal, then a walk back that
    // picks among equally short predecessors, orthogonal ones first. Water is crossed only in
    // a boat action of the search unit; end "1" of a boat only by a branch that entered its end
    // "0" (or a unit holding that pass); cells of code 4 and 5 are dead ends. The path runs
    // from the start to the goal, both included; false and an empty path when no goal is
    // reached. FindPath moves the goals to grid indices in place; goals off the grid are left
    // out, a start off it finds nothing. Without a goal on the grid the answer is false at once,
    // the search layer left as the last search left it.
    bool FindPath(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn, int startRow);
    bool FindPathTo(std::vector<GridCell>& path, int startColumn, int startRow, int goalColumn, int goalRow);
    // FindPath for a search the caller repeats: without a search unit, the same search on an
    // unchanged map walks back over the wave kept from the last time (kept_wave.h); otherwise
    // it searches and keeps its wave there.
    bool FindPathKept(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn,
                      int startRow, KeptWave& kept);
    // For tests: the walk back's shuffled orders, which every search takes on from the last, set
    // as at the program's start.
    static void ResetWalkBackOrders();

    // Many goal lists from one start: one wave over all the map the start reaches, after which
    // PathLength tells for any goal list how many cells FindPath's path from that start would
    // hold, on the map and for the search unit as they were.
    class Reach {
    public:
        // The cells of the path to the goals (world cells); 0 when FindPath would find none.
        size_t PathLength(const std::vector<GridCell>& goals) const;

    private:
        friend class Grid;
        // For every padded cell: the cells of the path to a goal there, 0 where none reaches.
        std::vector<int> lengths_;
    };
    Reach ReachFrom(int startColumn, int startRow);
    // Draws the walk back's shuffles as the walk back of a path of that many cells draws them: a
    // caller that takes a length from a Reach in place of a search leaves every later search's
    // choices as the search would have.
    static void DrawWalkBack(size_t pathCells);
    // Removes, out of order, the cells off the grid or blocked in the last search layer.
    void RemoveBlockedTargets(std::vector<GridCell>& cells) const;
    // The worker a ground search is made for; null for other searches.
    void SetSearchUnit(Workman* unit) { searchUnit_ = unit; }
    Workman* GetSearchUnit() const { return searchUnit_; }
    // The workers linked to the objects that mark boat ends in the search layer, in cell
    // order: the searches read them as they are when they run.
    std::vector<const Workman*> GetBoatEndLinks() const;

    // The air route over the cells of a non-zero air value (grid_air_path.cpp), by air index
    // column + row x 66: the goal first, the start last; empty when the goal cannot be reached
    // or either index lies off the grid.
    std::vector<int>& FindAirPath(std::vector<int>& route, int start, int goal) const;

    // Path-map values of the last search's layer: -1 blocked, 0 free, -2 boat water, -3 and
    // -4 the special cells, and the wave's steps where the last search went.
    int GetPathValue(int column, int row) const { return pathMap_[Padded(column, row)]; }
    const std::vector<GridObject*>& GetObjectsOnCell(int column, int row) const {
        return cellObjects_[static_cast<size_t>(column + row * kColumns)];
    }
    GridLayer& GetCells() { return cells_; }
    GridLayer& GetShadowCells() { return shadowCells_; }
    GridLayer& GetAirCells() { return airCells_; }
    TerrainLayers& GetTerrainLayers() { return layers_; }

    // Reflected properties, named as their keys.
    bool GridVisible = false;
    Game::LevelSettings LevelSettings;

private:
    GridLayer cells_;
    GridLayer shadowCells_;
    GridLayer airCells_;
    // The search layers are kept one-dimensional, row by row, with a blocked ring around the
    // grid, so the wave steps to a neighbour by adding an offset and never tests a bound.
    static constexpr int kPaddedColumns = kColumns + 2;
    static constexpr int kPaddedCells = kPaddedColumns * (kRows + 2);
    static constexpr int Padded(int column, int row) { return column + 1 + (row + 1) * kPaddedColumns; }

    // The layer as built, and the layer of the last search, which the wave writes.
    std::array<int, kPaddedCells> searchLayer_;
    std::array<int, kPaddedCells> pathMap_;
    std::array<GridObject*, kPaddedCells> cellObject_;
    // Row by row: index column + row x 66.
    std::vector<std::vector<GridObject*>> cellObjects_;
    // The indices of the cells whose lists are not empty, in the same order, so that a frame's
    // cell walk visits only those.
    std::vector<int> occupiedCells_;
    // The cell walk's workers waiting for the end of their row, kept so a frame allocates nothing.
    std::vector<GridObject*> deferredWorkers_;
    TerrainLayers layers_;
    // Flips after every traversal; an object is due when its drawnMark_ equals it.
    int frameParity_ = 0;

    void DrawCellCodes(const Deku2D::Vector2& at) const;
    // The cell walk of Traverse; the draw counter goes on from `counter`.
    void DrawCellObjects(const Engine::RenderState& state, int& counter);
    // A worker in the cell is drawn in cell order (else after its row): the cells beside it are
    // empty or begin with the object that begins the cell below.
    bool StandsInLine(int column, int row) const;

    // A boat end marked on a cell of the search layer; key (an index of boatKeys_) -1 where
    // there is none.
    struct BoatMark {
        int key = -1;
        char end = 0;
    };
    static constexpr int kNoBoat = -1;
    // The boat's cell number that no branch may step on.
    static constexpr int kBoatRefused = -2;

    void BuildSearchLayer();
    // FindPath's work, keeping the wave in kept when given.
    bool Search(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn, int startRow,
                KeptWave* kept);
    bool AsksAgain(const KeptWave& kept, int start, const std::vector<GridCell>& goals) const;
    void KeepWave(KeptWave& kept, int start, const std::vector<GridCell>& goals, int reached) const;
    // Sets the layer of the last search to the kept wave; the cell it reached.
    int RestoreWave(const KeptWave& kept);
    // The goals (grid indices) on the grid read as goals, blocked or not.
    void MarkGoals(const std::vector<GridCell>& goals);
    void MarkBoatEnds();
    // Tells whether the built layer has dead ends (-3, -4).
    void NoteDeadEnds();
    int BoatKeyIndex(const std::string& key);
    void PrepareBoatPasses();
    // The branch's boat after stepping onto the cell, or kBoatRefused when its boat end
    // refuses it.
    int BoatAfterStep(int boat, int cell) const;
    // The wave over the layer of the last search, with or without the boat ends' rule (a map
    // without boat ends keeps every branch's boat as it started); the cell reached, or -1.
    template <bool kBoatEnds>
    int WaveSearch(const std::vector<GridCell>& goals, int start);
    // The wave's queue: the next cell to leave and the cells queued.
    struct WaveFront {
        size_t next;
        size_t length;
    };
    // Spreads the wave from the front on, with or without the boat ends' rule, up to the first
    // goal it enters; that cell (the front at the cell it left), or -1.
    template <bool kBoatEnds>
    int SpreadWave(WaveFront& front, uint64_t admitted);
    // The boat of a cell the last wave entered.
    int WaveBoat(int cell) const { return waveBoatsWritten_ ? waveBoats_[cell] : startBoat_; }
    // Which of the four steps lead back from the cell to one the wave gave the value, as a
    // mask (bit i: steps[i]); the dead ends' rule only on a layer that has some.
    template <bool kBoatEnds, bool kDeadEnds>
    unsigned StepsBack(int current, int value, int start, const int (&steps)[4]) const;
    // The walk back from the goal the wave reached, by the rules the layer needs.
    bool TracePath(std::vector<GridCell>& path, int start, int goal);
    template <bool kBoatEnds, bool kDeadEnds>
    bool TracePath(std::vector<GridCell>& path, int start, int goal);

    PlacementRecord pathInputs_;
    // The child list version the last pass over the path inputs walked.
    uint64_t pathInputsChildren_ = UINT64_MAX;
    PlacementRecord cellListInputs_;
    uint64_t mapGeneration_ = 0;
    // What pathMap_ holds beyond the built layer: nothing; the last wave's cells (wave_) and the
    // goals it marked (markedGoals_); or a kept wave, whose cells it does not list.
    enum class SearchTrace { kNone, kListed, kUnlisted };
    SearchTrace searchTrace_ = SearchTrace::kNone;
    std::vector<int> markedGoals_;
    // Sets pathMap_ back to the built layer after a search.
    void ClearSearchTrace();

    Workman* searchUnit_ = nullptr;
    bool boatWaterPassable_ = false;
    int startBoat_ = kNoBoat;
    std::vector<std::string> boatKeys_;
    bool hasBoatEnds_ = false;
    bool hasDeadEnds_ = false;
    std::array<BoatMark, kPaddedCells> boatMarks_;
    std::vector<int> boatEndCells_;
    // For every cell the wave entered: the boat (an index of boatKeys_, kNoBoat none) whose end
    // "0" its branch passed. Written only once the last wave came to a boat end
    // (waveBoatsWritten_): until then every branch keeps the start's boat.
    std::array<int, kPaddedCells> waveBoats_;
    bool waveBoatsWritten_ = false;
    // The boat ends a wave without boats stops at, with the values they read.
    struct StoppingCell {
        int cell;
        int value;
    };
    std::vector<StoppingCell> stoppingBoatEnds_;
    // The cells the last wave entered, in order; a dead end as its complement.
    std::array<int, kPaddedCells> wave_;
    size_t waveLength_ = 0;
};

inline bool IsOnGrid(int column, int row) {
    return column >= 0 && column < GridLayer::kColumns && row >= 0 && row < GridLayer::kRows;
}

// The path-map value of a ground code: code 3 as code 2, any code outside 0..5 blocked.
int PathValueOfCode(int code);

bool IsWorker(Engine::Actor* actor);
// The grid object a child of the grid stands for: a proxy's loaded grid object (an external
// reference with children), which takes the proxy's position, or the child itself when it is
// one; null for any other child.
GridObject* StandingObject(Engine::Actor* child);

// The cell a pixel position anchors a footprint at (before the footprint's offsets and the
// border's 1): exact on a multiple of 16, else the nearest, halves upward; none for a position
// that is not finite or lies far beyond the field.
struct CellAnchor {
    int64_t column;
    int64_t row;
};
std::optional<CellAnchor> AnchorOfPosition(const Deku2D::Vector2& position);

// The grid cell (column, row) a footprint cell of an object at the pixel position (or anchored
// at the cell) lands on, when it lies on the playing field (columns 1..64, rows 1..48).
struct PlacedCell {
    int column;
    int row;
};
std::optional<PlacedCell> PlaceFootprintCell(const Deku2D::Vector2& position, int column, int row);
std::optional<PlacedCell> PlaceAnchoredCell(const CellAnchor& anchor, int column, int row);

}  // namespace Game
