#pragma once
// Grounds for the search tests, drawn from a generator of their own, apart from the game's, so
// that what the searches draw never changes the ground.
#include <cstdint>
#include <string>

#include "src/grid/grid.h"

namespace test {

struct Questions {
    explicit Questions(uint32_t seed) : state(seed) {}
    int Below(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
    uint32_t state;
};

enum class Ground { kOpen, kMaze, kSpeckled };

// Ground codes row by row inside a blocked border: '0' blocked, '1' free, '2' water, '4' and '5'
// dead ends. The maze has a wall on every fourth column, open at the bottom and the top in turn;
// the speckled ground has one cell in six of the other codes.
inline std::string GroundCodes(Ground ground, Questions& questions) {
    constexpr int kColumns = Game::Grid::kColumns, kRows = Game::Grid::kRows;
    std::string cells(static_cast<size_t>(kColumns * kRows), '0');
    for (int r = 1; r < kRows - 1; ++r) {
        for (int c = 1; c < kColumns - 1; ++c) {
            char code = '1';
            if (ground == Ground::kMaze && c % 4 == 0 && (c / 4 % 2 == 0 ? r != kRows - 2 : r != 1))
                code = '0';
            if (ground == Ground::kSpeckled && questions.Below(6) == 0) code = "024455"[questions.Below(6)];
            cells[static_cast<size_t>(c + r * kColumns)] = code;
        }
    }
    return cells;
}

}  // namespace test
