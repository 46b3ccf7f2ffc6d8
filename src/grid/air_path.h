#pragma once
// The A* search of balloon routes over an air layer stored row by row (index column + row x 66),
// apart from the grid so that it runs on any such array.
#include <vector>

namespace Game {

// Orthogonal steps cost 10, diagonal ones 20; the estimate is ten times the column and row
// distance. Among equal open cells the earliest opened is taken, and the search runs until no
// cell is open. The route lists the goal first and the start last; it is empty when the goal
// cannot be reached or an index lies outside 0..3299.
void FindAirRoute(const int* airCells, int start, int goal, std::vector<int>& route);

}  // namespace Game
