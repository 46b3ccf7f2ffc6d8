#include "src/grid/placement_record.h"

#include <bit>
#include <cstring>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace Game {

namespace {

uint64_t Load64(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Equal bytes, eight at a time (the last eight overlapping the ones before): footprints and
// names are short, and a call to memcmp would cost more than comparing them.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t count) {
    if (count < sizeof(uint64_t)) return count == 0 || std::memcmp(a, b, count) == 0;
    uint64_t differ = Load64(a + count - 8) ^ Load64(b + count - 8);
    for (size_t i = 0; i + 8 < count; i += 8) differ |= Load64(a + i) ^ Load64(b + i);
    return differ == 0;
}

}  // namespace

// Cells without padding: equal bytes are equal cells.
static_assert(sizeof(CellTuple) == 3 * sizeof(int));

[[gnu::always_inline]] inline bool PlacementRecord::Same(Entry& entry, const GridObject& object) const {
    // The cheapest reads first: sizes before contents.
    if (entry.object != &object || entry.visible != object.IsVisible()) return false;
    const CellTuples& footprint = object.Grid;
    const std::string& name = object.UniqueName;
    if (footprint.size() != entry.footprintCount || name.size() != entry.nameLength) return false;
    const CellTuple* const cells = footprints_.data();
    const char* const names = names_.data();
    if (!SameBytes(reinterpret_cast<const char*>(footprint.data()),
                   reinterpret_cast<const char*>(cells + entry.footprintStart),
                   footprint.size() * sizeof(CellTuple)) ||
        !SameBytes(name.data(), names + entry.nameStart, name.size()))
        return false;
    // The same bits are the same cell (a NaN too) without working the cell out again.
    const Deku2D::Vector2& position = object.Position;
    if (std::bit_cast<uint32_t>(position.x) == std::bit_cast<uint32_t>(entry.position.x) &&
        std::bit_cast<uint32_t>(position.y) == std::bit_cast<uint32_t>(entry.position.y))
        return true;
    const std::optional<CellAnchor> anchor = AnchorOfPosition(position);
    if (entry.placed != anchor.has_value() ||
        (anchor && (entry.column != anchor->column || entry.row != anchor->row)))
        return false;
    entry.position = position;
    return true;
}

void PlacementRecord::Begin(uint64_t terrainVersion) {
    changed_ = !recorded_ || terrainVersion != terrainVersion_;
    terrainVersion_ = terrainVersion;
    read_ = 0;
    if (changed_) RewriteFrom(0);
}

void PlacementRecord::Read(GridObject& object) {
    // Compared up to the first difference; from there on the pass is written over the old one.
    if (!changed_) {
        if (read_ < entries_.size() && Same(entries_[read_], object)) {
            ++read_;
            return;
        }
        changed_ = true;
        RewriteFrom(read_);
    }
    if (read_ == entries_.size()) entries_.emplace_back();
    Store(entries_[read_++], object);
}

void PlacementRecord::ReadSameObjects() {
    // The comparison in a loop of its own, the common case of a pass where nothing changed.
    if (!changed_) {
        // Kept in locals: the compiler need not read them again after every object.
        const size_t count = entries_.size();
        Entry* const entries = entries_.data();
        size_t same = read_;
        while (same < count && Same(entries[same], *entries[same].object)) ++same;
        read_ = same;
    }
    for (size_t i = read_; i < entries_.size(); ++i) Read(*entries_[i].object);
}

bool PlacementRecord::End() {
    changed_ = changed_ || read_ != entries_.size();
    RewriteFrom(read_);
    entries_.resize(read_);
    recorded_ = true;
    return changed_;
}

void PlacementRecord::RewriteFrom(size_t entry) {
    if (entry >= entries_.size()) return;
    footprints_.resize(entries_[entry].footprintStart);
    names_.resize(entries_[entry].nameStart);
}

void PlacementRecord::Store(Entry& entry, GridObject& object) {
    const std::optional<CellAnchor> anchor = AnchorOfPosition(object.Position);
    entry.object = &object;
    entry.position = object.Position;
    entry.visible = object.IsVisible();
    entry.placed = anchor.has_value();
    entry.column = anchor ? anchor->column : 0;
    entry.row = anchor ? anchor->row : 0;
    entry.footprintStart = static_cast<uint32_t>(footprints_.size());
    entry.footprintCount = static_cast<uint32_t>(object.Grid.size());
    footprints_.insert(footprints_.end(), object.Grid.begin(), object.Grid.end());
    entry.nameStart = static_cast<uint32_t>(names_.size());
    entry.nameLength = static_cast<uint32_t>(object.UniqueName.size());
    names_ += object.UniqueName;
}

}  // namespace Game
