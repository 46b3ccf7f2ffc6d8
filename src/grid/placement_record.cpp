#include "src/grid/placement_record.h"

#include <bit>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace Game {

void PlacementRecord::Begin(uint64_t terrainVersion) {
    changed_ = !recorded_ || terrainVersion != terrainVersion_;
    terrainVersion_ = terrainVersion;
    read_ = 0;
}

void PlacementRecord::Read(GridObject& object) {
    // Compared up to the first difference; from there on the pass is written over the old one.
    if (!changed_ && read_ < entries_.size() && Same(entries_[read_], object)) {
        ++read_;
        return;
    }
    changed_ = true;
    if (read_ == entries_.size()) entries_.emplace_back();
    Store(entries_[read_++], object);
}

void PlacementRecord::ReadSameObjects() {
    for (size_t i = read_; i < entries_.size(); ++i) Read(*entries_[i].object);
}

bool PlacementRecord::End() {
    changed_ = changed_ || read_ != entries_.size();
    entries_.resize(read_);
    recorded_ = true;
    return changed_;
}

bool PlacementRecord::Same(Entry& entry, const GridObject& object) {
    if (entry.object != &object || entry.visible != object.IsVisible() || entry.footprint != object.Grid ||
        entry.name != object.UniqueName)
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

void PlacementRecord::Store(Entry& entry, GridObject& object) {
    const std::optional<CellAnchor> anchor = AnchorOfPosition(object.Position);
    entry.object = &object;
    entry.position = object.Position;
    entry.visible = object.IsVisible();
    entry.placed = anchor.has_value();
    entry.column = anchor ? anchor->column : 0;
    entry.row = anchor ? anchor->row : 0;
    entry.footprint = object.Grid;
    entry.name = object.UniqueName;
}

}  // namespace Game
