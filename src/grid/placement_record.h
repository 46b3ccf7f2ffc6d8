#pragma once
// What a rebuild over the grid's objects reads of each (identity, visibility, the cell its
// position lands on, footprint and name), kept so that the next rebuild can tell whether it
// would come out the same, and built from. The objects are compared rather than made to report their changes:
// positions, footprints and names are public reflected fields that loading, animations and the
// level screen write directly. A rebuild compares every object, so the record is compact: the
// footprints and names of a pass stand one after the other in two pools, and an entry holds
// where its own lie.
#include <cstdint>
#include <span>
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
        // The position as read, and whether it lands on a cell: anchor column and row
        // (AnchorOfPosition).
        Deku2D::Vector2 position{0.0f, 0.0f};
        int64_t column = 0;
        int64_t row = 0;
        // The footprint's cells and the name's characters in the pools.
        uint32_t footprintStart = 0;
        uint32_t footprintCount = 0;
        uint32_t nameStart = 0;
        uint32_t nameLength = 0;
        bool visible = false;
        bool placed = false;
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
    // An entry's footprint as read.
    std::span<const CellTuple> Footprint(const Entry& entry) const {
        return {footprints_.data() + entry.footprintStart, entry.footprintCount};
    }

private:
    // The entry still holds what the object shows; a position moved within its cell is taken
    // into the entry.
    bool Same(Entry& entry, const GridObject& object) const;
    void Store(Entry& entry, GridObject& object);
    // From the entry on, the pass is written over the last one: the pools end where it began.
    void RewriteFrom(size_t entry);

    std::vector<Entry> entries_;
    // The footprints and names of the entries, in entry order, each entry's cells and
    // characters together.
    std::vector<CellTuple> footprints_;
    std::string names_;
    size_t read_ = 0;
    bool changed_ = true;
    bool recorded_ = false;
    uint64_t terrainVersion_ = 0;
};

}  // namespace Game
