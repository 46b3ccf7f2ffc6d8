#pragma once
// The cell allocator of an atlas texture: the S x S texture is cut into 8 x 8 pixel cells, one
// bit each (set = occupied). Places are found first fit, row by row from the top, left to right.
#include <cstdint>
#include <vector>

class gTextureSlotMap {
public:
    static constexpr int kCell = 8;

    // A map of (size / 8)^2 free cells for a size x size texture.
    void Allocate(int size);
    bool HasCells() const { return !cells_.empty(); }
    int FreeCells() const { return freeCells_; }

    // The top-left pixel of the first free block that holds width x height pixels.
    bool Find(int width, int height, int* x, int* y) const;
    // The cells under the pixel rectangle (x1, y1) - (x2, y2) become occupied or free.
    void Mark(int x1, int y1, int x2, int y2);
    void Free(int x1, int y1, int x2, int y2);
    bool IsOccupied(int cellX, int cellY) const;

private:
    void Set(int x1, int y1, int x2, int y2, bool occupied);

    std::vector<uint8_t> cells_;
    int cellsPerSide_ = 0;
    int bytesPerRow_ = 0;
    int freeCells_ = 0;
};
