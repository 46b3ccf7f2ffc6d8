#pragma once
// A (column, row) pair of grid indices: the element of worker paths and cell lists.
#include <vector>

namespace Game {

struct GridCell {
    int Column = 0;
    int Row = 0;

    // 0 the column, 1 the row; any other index is fatal.
    int& operator[](int index);
    int operator[](int index) const;
    bool operator==(const GridCell&) const = default;
};

}  // namespace Game

namespace Engine::Utils {

// Removes element index by moving the last element into its place; an index outside the list
// is fatal.
void RemoveUnordered(std::vector<Game::GridCell>& from, int index);

}  // namespace Engine::Utils
