/*
 * Finds a cheapest eight-way route between two grid cells with an A* search over the cells whose
 * airCells entry is not zero. The route lists the goal first and the start last, and stays empty
 * when an index is off the grid or the goal cannot be reached. The start's own entry is not
 * tested.
 */
#include "src/grid/air_path.h"

#include <algorithm>
#include <cstdlib>

#include "src/grid/grid_layer.h"

namespace Game {

namespace {

constexpr int kColumns = GridLayer::kColumns;
constexpr int kCells = GridLayer::kCells;

struct Node {
    int g = 0;
    int h = 0;
    int parent = 0;
    bool open = false;
    bool closed = false;
};

// The open cell of the smallest g + h, the earliest of equals.
size_t PickBest(const std::vector<int>& open, const Node* nodes) {
    size_t best = 0;
    int bestCost = 100000;
    for (size_t i = 0; i < open.size(); ++i) {
        const Node& node = nodes[open[i]];
        if (node.g + node.h < bestCost) {
            bestCost = node.g + node.h;
            best = i;
        }
    }
    return best;
}

}  // namespace

void FindAirRoute(const int* airCells, int start, int goal, std::vector<int>& route) {
    route.clear();
    if (start < 0 || start >= kCells || goal < 0 || goal >= kCells) return;
    std::vector<Node> nodes(kCells);
    std::vector<int> open{start};
    nodes[start].open = true;
    const int goalColumn = goal % kColumns, goalRow = goal / kColumns;
    while (!open.empty()) {
        const size_t picked = PickBest(open, nodes.data());
        const int index = open[picked];
        // Erasing in place keeps the order of insertion, which PickBest relies on to settle ties.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(picked));
        nodes[index].open = false;
        nodes[index].closed = true;
        const int column = index % kColumns, row = index / kColumns;
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int c = column + dc, r = row + dr;
                if ((dc == 0 && dr == 0) || c < 0 || c >= kColumns || r < 0 || r >= GridLayer::kRows)
                    continue;
                const int neighbour = c + r * kColumns;
                Node& node = nodes[neighbour];
                // Only the target cell is tested, so a diagonal step may pass between two blocked
                // cells.
                if (airCells[neighbour] == 0 || node.closed) continue;
                // A diagonal costs as much as two straight steps, so the estimate below never
                // exceeds the real cost and a closed cell needs no reopening.
                const int g = nodes[index].g + (dc != 0 && dr != 0 ? 20 : 10);
                if (node.open) {
                    if (g < node.g) {
                        node.g = g;
                        node.parent = index;
                    }
                    continue;
                }
                // A goal 3 columns and 2 rows away gives h = 50.
                node = Node{g, (std::abs(goalColumn - c) + std::abs(goalRow - r)) * 10, index, true, false};
                open.push_back(neighbour);
            }
        }
    }
    // The loop runs until no cell is open, so an unclosed goal was never reached.
    if (!nodes[goal].closed) return;
    for (int at = goal; at != start; at = nodes[at].parent) route.push_back(at);
    route.push_back(start);
}

}  // namespace Game
