// Where the objects stand: more objects than cells, a position that is no finite number,
// footprint cells the field leaves out, the camp that must stand on the field, and names and
// camps given twice.
#include <cmath>
#include <set>
#include <string>

#include "src/grid/grid.h"
#include "src/grid/grid_layer.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/camp.h"
#include "src/level/check/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

// A storehouse is excluded even where it also casts to Camp, so it neither counts as a second camp
// nor turns an off-grid footprint into a refusal.
bool IsCamp(const GridObject& object) {
    return mflect::object_cast(&object, Camp::StaticTypeInfo()) != nullptr &&
           mflect::object_cast(&object, Storehouse::StaticTypeInfo()) == nullptr;
}

// Dereferences placed.object without a test, so the caller has to skip entries that hold no grid
// object, as CheckPlaces does.
void CheckPlace(const LevelObject& placed, CheckedLevel& level) {
    const GridObject& object = *placed.object;
    const Deku2D::Vector2 position = object.Position;
    // Returns before the footprint is walked: a NaN or infinite position can't be matched to
    // cells, and the object gets this one finding instead of a misleading cell count.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        level.report.Refuse(placed.name, "the Position is no finite number");
        return;
    }
    const CellTuples& footprint = object.GetFootprint();
    size_t outside = 0;
    for (const CellTuple& cell : footprint)
        if (!PlaceFootprintCell(position, cell.Column, cell.Row)) ++outside;
    if (outside == 0) return;
    const std::string cells = std::to_string(outside) + " of its " + std::to_string(footprint.size()) +
                              " footprint cells lie off the grid";
    // With a footprint of 4 cells, 1 outside gives a warning even for a camp; only all 4 outside
    // refuse it. An empty footprint has already returned, since its outside count is 0.
    if (outside == footprint.size() && IsCamp(object)) {
        level.report.Refuse(placed.name, "the camp stands off the grid: " + cells);
    } else {
        level.report.Warn(placed.name, cells + ": they are left out");
    }
}

}  // namespace

void CheckPlaces(CheckedLevel& level) {
    // No level needs more objects than its grid has cells.
    if (level.objects.size() > static_cast<size_t>(GridLayer::kCells))
        level.report.Refuse("", "the level holds " + std::to_string(level.objects.size()) +
                                    " objects, more than the " + std::to_string(GridLayer::kCells) +
                                    " cells of its grid");
    std::set<std::string> names;
    bool camp = false;
    for (const LevelObject& placed : level.objects) {
        if (placed.object == nullptr) continue;
        CheckPlace(placed, level);
        // insert reports false for a UniqueName already in the set, so the first holder passes and
        // each later one is warned of.
        if (!names.insert(placed.object->UniqueName).second)
            level.report.Warn(placed.name, "a second object named \"" + placed.object->UniqueName +
                                               "\": tasks and links find only the first");
        if (IsCamp(*placed.object)) {
            if (camp) level.report.Warn(placed.name, "a second camp: the level uses only one");
            camp = true;
        }
    }
}

}  // namespace Game::LevelCheck
