/*
 * Turns a layer into the level file's text and back. Both directions count characters along rows
 * while the array is indexed column first, so the two index formulas must stay inverse to each
 * other.
 */
#include "src/grid/grid_layer.h"

#include <algorithm>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"

namespace Game {

GridLayer::GridLayer() : cells_{} {}

std::string GridLayer::GetText(const char* negativeCellExpression) const {
    std::string text(kCells, '0');
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (cells_[c][r] < 0) appAssertionFailed(negativeCellExpression, __FILE__, __LINE__);
            // Column 2 of row 1 lands at 2 + 66 = 68; a value of 12 is written as '<'.
            text[static_cast<size_t>(c + r * kColumns)] = static_cast<char>('0' + cells_[c][r]);
        }
    }
    return text;
}

void GridLayer::SetText(const std::string& text, const char* key) {
    const size_t used = std::min(text.size(), static_cast<size_t>(kCells));
    if (used < text.size())
        logPrintf("%s: %zu characters, the %zu beyond the layer's %d cells are left out", key, text.size(),
                  text.size() - used, kCells);
    ++version_;
    size_t belowZero = 0;
    for (size_t i = 0; i < used; ++i) {
        // The cast makes bytes from 0x80 negative on platforms with unsigned char too.
        int value = static_cast<signed char>(text[i]) - '0';
        if (value < 0) {
            ++belowZero;
            value = 0;
        }
        cells_[i % kColumns][i / kColumns] = value;
    }
    if (belowZero > 0) logPrintf("%s: %zu characters below '0' leave their cells 0", key, belowZero);
}

}  // namespace Game
