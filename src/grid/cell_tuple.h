#pragma once
// A footprint cell of a map object: column and row relative to the object, and a ground code.
// Interim: only the record so far; the grid adds its text form.

namespace Game {

struct CellTuple {
    int Column = 0;
    int Row = 0;
    int Value = 0;
};

}  // namespace Game
