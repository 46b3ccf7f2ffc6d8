/*
 * Reads or writes a cell's coordinates by number and removes list elements without shifting the
 * rest, so a list's order is not kept.
 */
#include "src/grid/grid_cell.h"

#include "engine/core/log/crash_report.h"

namespace Game {

int& GridCell::operator[](int index) {
    constexpr int count = 2;
    QZ_ASSERT(index >= 0 && index < count);
    return index == 0 ? Column : Row;
}

int GridCell::operator[](int index) const {
    return const_cast<GridCell&>(*this)[index];
}

}  // namespace Game

namespace Engine::Utils {

void RemoveUnordered(std::vector<Game::GridCell>& from, int index) {
    if (index < 0 || static_cast<size_t>(index) >= from.size())
        appAssertionFailed("index >= 0 && index < from.size()", __FILE__, __LINE__);
    // For the last index this assigns the element to itself, and pop_back then drops it.
    from[static_cast<size_t>(index)] = from.back();
    from.pop_back();
}

}  // namespace Engine::Utils
