/*
 * Turns terrain codes and the footprints of child objects into the padded search layer, an owner
 * for each cell and the lists of objects standing on the cells. A pixel position is rounded to an
 * anchor cell, the footprint offset and 1 for the border are added, and cells off the playing
 * field drop out. Both builds read the children into a placement record first and redo their work
 * only when it reports a change. GetObjectAtPoint and GetObjectsSharingCells answer from the last
 * build, while IsInShadow places the footprint afresh.
 */
#include "src/grid/grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "src/grid/air_path.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"
#include "src/shell/game_context.h"

namespace Game {

namespace {

constexpr int kCellPixels = 16;

GridObject* AsGridObject(Engine::Actor* actor) {
    return static_cast<GridObject*>(mflect::object_cast(actor, GridObject::StaticTypeInfo()));
}

// A pixel position to its cell: exact on a multiple of 16, else to the nearest cell, halves
// upward (for positive positions; divisions truncate toward zero).
int64_t RoundToCell(int64_t pixel) {
    // Pixel 23 gives 31 / 16 = 1, pixel 24 gives 32 / 16 = 2.
    return pixel % kCellPixels == 0 ? pixel / kCellPixels : (pixel + kCellPixels / 2) / kCellPixels;
}

template <class Visit>
void ForEachPlacedCell(const GridObject& object, const Visit& visit) {
    for (const CellTuple& cell : object.GetFootprint()) {
        if (const std::optional<PlacedCell> placed =
                PlaceFootprintCell(object.Position, cell.Column, cell.Row))
            visit(*placed, cell);
    }
}

// The same over what a placement record read of the object.
template <class Visit>
void ForEachPlacedCell(const PlacementRecord& record, const PlacementRecord::Entry& entry,
                       const Visit& visit) {
    // An entry without a usable position has no anchor to place its cells from.
    if (!entry.placed) return;
    for (const CellTuple& cell : record.Footprint(entry)) {
        if (const std::optional<PlacedCell> placed =
                PlaceAnchoredCell(CellAnchor{entry.column, entry.row}, cell.Column, cell.Row))
            visit(*placed, cell);
    }
}

}  // namespace

bool IsWorker(Engine::Actor* actor) {
    return mflect::object_cast(actor, Workman::StaticTypeInfo()) != nullptr;
}

GridObject* StandingObject(Engine::Actor* child) {
    if (!child->ExternalReference.empty() && child->GetChildCount() > 0) {
        GridObject* loaded = AsGridObject(child->GetChild(0));
        auto* proxy = static_cast<Engine::TransformActor*>(
            mflect::object_cast(child, Engine::TransformActor::StaticTypeInfo()));
        if (loaded != nullptr && proxy != nullptr) {
            // A side effect callers rely on: the loaded object's own position is overwritten at
            // each call, so moving the proxy moves it.
            loaded->SetPosition(proxy->Position);
            return loaded;
        }
    }
    return AsGridObject(child);
}

int PathValueOfCode(int code) {
    // Indexed by ground code: code 1 gives 0 (free), codes 2 and 3 both give -2.
    static constexpr int kValues[] = {-1, 0, -2, -2, -3, -4};
    return code >= 0 && code < static_cast<int>(std::size(kValues)) ? kValues[code] : -1;
}

std::optional<CellAnchor> AnchorOfPosition(const Deku2D::Vector2& position) {
    constexpr float kLimit = 1.0e9f;  // far beyond the field, still exact enough as an int
    // Written as a negated "less than" so that NaN fails as well; converting NaN or a huge float
    // to an integer would be undefined.
    if (!(std::fabs(position.x) < kLimit && std::fabs(position.y) < kLimit)) return std::nullopt;
    return CellAnchor{RoundToCell(static_cast<int64_t>(position.x)),
                      RoundToCell(static_cast<int64_t>(position.y))};
}

std::optional<PlacedCell> PlaceFootprintCell(const Deku2D::Vector2& position, int column, int row) {
    const std::optional<CellAnchor> anchor = AnchorOfPosition(position);
    if (!anchor) return std::nullopt;
    return PlaceAnchoredCell(*anchor, column, row);
}

std::optional<PlacedCell> PlaceAnchoredCell(const CellAnchor& anchor, int column, int row) {
    // Summed in 64 bits, as the anchor is. An object at pixel (32, 48) has the anchor (2, 3), so
    // its footprint cell (0, 0) lands on grid cell (3, 4).
    const int64_t c = column + anchor.column + 1;
    const int64_t r = row + anchor.row + 1;
    if (c < 1 || c > Grid::kColumns - 2 || r < 1 || r > Grid::kRows - 2) return std::nullopt;
    return PlacedCell{static_cast<int>(c), static_cast<int>(r)};
}

Grid::Grid()
    : cellObject_{},
      cellObjects_(static_cast<size_t>(kColumns * kRows)),
      layers_(static_cast<float>(VirtualScreenWidth) / static_cast<float>(VirtualScreenHeight)) {
    // Room for one object per cell from the start, so that most first entries need no allocation.
    for (std::vector<GridObject*>& list : cellObjects_) list.reserve(1);
    // The ring around the grid stays blocked; the grid itself reads 0 until the first build.
    searchLayer_.fill(-1);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) searchLayer_[Padded(c, r)] = 0;
    }
    pathMap_ = searchLayer_;
    waveBoats_.fill(kNoBoat);
}

const mflect::type_info* Grid::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("Grid");
    return typeInfo;
}

const mflect::type_info* Grid::GetTypeInfo() const {
    return StaticTypeInfo();
}

void Grid::BuildPathMap() {
    pathInputs_.Begin(cells_.GetVersion());
    // While no child came or went, the objects to read are those of the last pass: no child's
    // kind needs telling again.
    if (pathInputsChildren_ == GetChildListVersion()) {
        // Positions, footprints and visibility may still have changed, so the known objects are
        // read again even when the child list is the same.
        pathInputs_.ReadSameObjects();
    } else {
        for (int i = 0; i < GetChildCount(); ++i) {
            GridObject* object = AsGridObject(GetChild(i));
            if (object != nullptr && !IsWorker(object)) pathInputs_.Read(*object);
        }
        // Noted after the walk, so the short way above is taken only for a list that has been
        // walked.
        pathInputsChildren_ = GetChildListVersion();
    }
    // Either branch leaves pathMap_ equal to the built layer: a rebuild copies it whole, which
    // also wipes the last search, and otherwise just the traces of that search are undone.
    if (pathInputs_.End()) {
        BuildSearchLayer();
        ++mapGeneration_;
        pathMap_ = searchLayer_;
    } else if (searchTrace_ != SearchTrace::kNone) {
        ClearSearchTrace();
    }
    searchTrace_ = SearchTrace::kNone;
    markedGoals_.clear();
}

void Grid::BuildSearchLayer() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Terrain goes first and owners are cleared, so that an object that has left keeps no
            // cell and footprints can overwrite the ground.
            searchLayer_[Padded(c, r)] = PathValueOfCode(std::as_const(cells_).At(c, r));
            cellObject_[Padded(c, r)] = nullptr;
        }
    }
    for (const PlacementRecord::Entry& entry : pathInputs_.Entries()) {
        ForEachPlacedCell(pathInputs_, entry, [&](const PlacedCell& at, const CellTuple& cell) {
            // An invisible object leaves the ground's path value in place but still becomes the
            // cell's owner.
            if (entry.visible) searchLayer_[Padded(at.column, at.row)] = PathValueOfCode(cell.Value);
            cellObject_[Padded(at.column, at.row)] = entry.object;
        });
    }
    MarkBoatEnds();
    // Looks at the finished layer, so it has to follow the footprints, which can add or cover dead
    // ends.
    NoteDeadEnds();
}

void Grid::RebuildCellLists() {
    // A constant version, because the lists depend on the objects alone and not on the terrain.
    cellListInputs_.Begin(0);
    for (int i = 0; i < GetChildCount(); ++i) {
        // Runs even when the lists turn out unchanged, and so also keeps objects loaded into
        // proxies at their proxy's position.
        if (GridObject* object = StandingObject(GetChild(i))) cellListInputs_.Read(*object);
    }
    if (!cellListInputs_.End()) return;
    for (std::vector<GridObject*>& list : cellObjects_) list.clear();
    for (const PlacementRecord::Entry& entry : cellListInputs_.Entries()) {
        ForEachPlacedCell(cellListInputs_, entry, [&](const PlacedCell& at, const CellTuple&) {
            cellObjects_[static_cast<size_t>(at.column + at.row * kColumns)].push_back(entry.object);
        });
    }
    // Collected in rising index order, which is row by row, the order the cell walk needs.
    occupiedCells_.clear();
    for (size_t cell = 0; cell < cellObjects_.size(); ++cell)
        if (!cellObjects_[cell].empty()) occupiedCells_.push_back(static_cast<int>(cell));
}

GridObject* Grid::GetObjectAtPoint(int x, int y) const {
    // The 1 skips the border: pixel (40, 20) lies in column 3, row 2.
    const int column = x / kCellPixels + 1, row = y / kCellPixels + 1;
    if (!IsOnGrid(column, row)) return nullptr;
    return cellObject_[Padded(column, row)];
}

bool Grid::IsInShadow(const GridObject& object) const {
    bool inShadow = false;
    ForEachPlacedCell(object, [&](const PlacedCell& at, const CellTuple&) {
        // Only the value 1 counts as shadow; one such cell is enough for the whole object.
        inShadow = inShadow || shadowCells_.At(at.column, at.row) == 1;
    });
    return inShadow;
}

std::vector<GridObject*> Grid::GetObjectsSharingCells(const GridObject& object) const {
    std::vector<GridObject*> sharing;
    for (const std::vector<GridObject*>& list : cellObjects_) {
        // Goes by the lists and not by the object's present position, so an object not yet listed
        // shares no cells.
        if (std::find(list.begin(), list.end(), &object) == list.end()) continue;
        for (GridObject* other : list) {
            // The search through the result keeps an object that overlaps in several cells from
            // appearing twice, and preserves the order of first meeting.
            if (other != &object && !IsWorker(other) &&
                std::find(sharing.begin(), sharing.end(), other) == sharing.end())
                sharing.push_back(other);
        }
    }
    return sharing;
}

std::vector<int>& Grid::FindAirPath(std::vector<int>& route, int start, int goal) const {
    std::vector<int> air(static_cast<size_t>(GridLayer::kCells));
    for (int r = 0; r < kRows; ++r) {
        // Copied into one flat array because the search takes a plain pointer; column 2 of row 1
        // goes to index 68.
        for (int c = 0; c < kColumns; ++c) air[static_cast<size_t>(c + r * kColumns)] = airCells_.At(c, r);
    }
    FindAirRoute(air.data(), start, goal, route);
    return route;
}

}  // namespace Game
