/*
 * Tracks the occupied cells of a square texture in a bitmap, with a running count of the free
 * ones. Find only reports a place, so the caller has to Mark it before searching again, or the
 * same place comes back. Mark and Free go through Set, which changes the bits and the count
 * together.
 */
#include "engine/media/texture/texture_slot_map.h"

#include <algorithm>

namespace {

// Rounds up, so a partly covered cell counts whole: 8 pixels need 1 cell, 9 need 2.
int CellsFor(int pixels) {
    return (pixels + gTextureSlotMap::kCell - 1) / gTextureSlotMap::kCell;
}

}  // namespace

void gTextureSlotMap::Allocate(int size) {
    cellsPerSide_ = std::max(0, size / kCell);
    // Each row starts on a new byte: size 80 gives 10 cells and 2 bytes per row.
    bytesPerRow_ = std::max(1, (cellsPerSide_ + 7) / 8);
    cells_.assign(static_cast<size_t>(bytesPerRow_) * cellsPerSide_, 0);
    freeCells_ = cellsPerSide_ * cellsPerSide_;
}

bool gTextureSlotMap::IsOccupied(int cellX, int cellY) const {
    // There is no range check here. Cell 10 of a row is bit 2 of its byte 1.
    return (cells_[(cellX >> 3) + static_cast<size_t>(cellY) * bytesPerRow_] >> (cellX & 7)) & 1;
}

bool gTextureSlotMap::Find(int width, int height, int* x, int* y) const {
    const int rows = CellsFor(height), columns = CellsFor(width);
    // A cheap early exit: enough free cells may still not form a block.
    if (cells_.empty() || rows <= 0 || columns <= 0 || rows * columns > freeCells_) return false;
    for (int top = 0; top + rows <= cellsPerSide_; ++top) {
        for (int left = 0; left + columns <= cellsPerSide_; ++left) {
            bool free = true;
            for (int cy = top; cy < top + rows && free; ++cy) {
                for (int cx = left; cx < left + columns && free; ++cx) free = !IsOccupied(cx, cy);
            }
            if (free) {
                *x = left * kCell;
                *y = top * kCell;
                return true;
            }
        }
    }
    return false;
}

void gTextureSlotMap::Mark(int x1, int y1, int x2, int y2) {
    Set(x1, y1, x2, y2, true);
}

void gTextureSlotMap::Free(int x1, int y1, int x2, int y2) {
    Set(x1, y1, x2, y2, false);
}

void gTextureSlotMap::Set(int x1, int y1, int x2, int y2, bool occupied) {
    if (cells_.empty()) return;
    // Rectangles reaching outside the texture touch only the cells inside it.
    const int firstX = std::max(0, x1 / kCell), lastX = std::min(cellsPerSide_, CellsFor(x2));
    const int firstY = std::max(0, y1 / kCell), lastY = std::min(cellsPerSide_, CellsFor(y2));
    for (int cy = firstY; cy < lastY; ++cy) {
        for (int cx = firstX; cx < lastX; ++cx) {
            uint8_t& byte = cells_[(cx >> 3) + static_cast<size_t>(cy) * bytesPerRow_];
            const uint8_t bit = static_cast<uint8_t>(1u << (cx & 7));
            // Cells already in the wanted state are skipped, so overlapping rectangles don't count
            // twice in freeCells_.
            if (((byte & bit) != 0) == occupied) continue;
            byte = occupied ? (byte | bit) : (byte & ~bit);
            freeCells_ += occupied ? -1 : 1;
        }
    }
}
