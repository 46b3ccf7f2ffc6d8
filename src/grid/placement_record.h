#pragma once
// What a rebuild over the grid's objects reads of each (identity, visibility, the cell its
// position lands on, footprint and name), kept so that the next rebuild can tell whether it
// would come out the same, and built from. The objects are compared rather than made to report their changes:
// positions, footprints and names are public reflected fields that loading, animations and the
// level screen write directly.
#include <cstdint>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "src/grid/cell_tuple.h"

namespace Game {

class GridObject;

class PlacementRecord {
public:
    struct Entry {
        GridObject* object = nullptr;
        bool visible = false;
        // The position as read, and whether it lands on a cell: anchor column and row
        // (AnchorOfPosition).
        Deku2D::Vector2 position{0.0f, 0.0f};
        bool placed = false;
        int64_t column = 0;
        int64_t row = 0;
        CellTuples footprint;
        std::string name;
    };

    // Starts a pass over the objects of a rebuild, with the version of the terrain it reads.
    void Begin(uint64_t terrainVersion);
    // The next object the rebuild reads.
    void Read(GridObject& object);
    // Reads the objects of the last pass again, in their order: a pass over the same objects.
    void ReadSameObjects();
    // Ends the pass: true when anything read differs from the pass before (always on the
    // first), and the pass is then the one the next compares with.
    bool End();
    // The objects of the last pass, in order, as they were read.
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    // The entry still holds what the object shows; a position moved within its cell is taken
    // into the entry.
    static bool Same(Entry& entry, const GridObject& object);
    static void Store(Entry& entry, GridObject& object);

    std::vector<Entry> entries_;
    size_t read_ = 0;
    bool changed_ = true;
    bool recorded_ = false;
    uint64_t terrainVersion_ = 0;
};

}  // namespace Game
