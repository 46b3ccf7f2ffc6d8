#pragma once
// One integer layer of the level grid, 66 columns by 50 rows addressed [column][row] with the
// grid index (a world cell plus 1 on both axes, so the playing field has a border cell on
// every side), and its text form in the level file: one character per cell, '0' plus the
// value, row by row from row 0, each row from column 0.
#include <cstdint>
#include <string>

namespace Game {

class GridLayer {
public:
    static constexpr int kColumns = 66;
    static constexpr int kRows = 50;
    static constexpr int kCells = kColumns * kRows;

    // Every cell 0.
    GridLayer();

    // Every writing access counts as a change of the layer.
    int& At(int column, int row) {
        ++version_;
        return cells_[column][row];
    }
    int At(int column, int row) const { return cells_[column][row]; }
    // Rises with every change (and every writing access), so a reader can tell that what it
    // built from the layer is out of date.
    uint64_t GetVersion() const { return version_; }
    // The 3,300 characters. A negative cell is fatal with the expression text given (the
    // layer's own, such as "cells_[c][r] >= 0"): such a layer is never written.
    std::string GetText(const char* negativeCellExpression) const;
    // Character i sets column i mod 66 of row i / 66; a shorter text leaves the other cells as
    // they were. Characters beyond 3,300 are left out, and a character below '0' (bytes from
    // 0x80 too) leaves its cell 0; both are logged with the key. Characters above '9' keep
    // their value, so they read back unchanged.
    void SetText(const std::string& text, const char* key);

private:
    int cells_[kColumns][kRows];
    uint64_t version_ = 0;
};

}  // namespace Game
