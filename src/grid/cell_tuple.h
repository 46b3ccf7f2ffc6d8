#pragma once
// A footprint cell of a map object: column and row relative to the object, and a ground code;
// and the text form of a list of them, all numbers joined by ',' ("0,0,1,1,0,1" is two cells).
#include <string>
#include <vector>

namespace Game {

struct CellTuple {
    int Column = 0;
    int Row = 0;
    int Value = 0;

    bool operator==(const CellTuple&) const = default;
};

using CellTuples = std::vector<CellTuple>;

// Column, row and value of every cell in decimal, joined by ','; "" for none.
std::string CellTuplesToText(const CellTuples& cells);
// The cells of the text, three numbers each (blanks before a number and characters after its
// digits are allowed), into cells; a piece that is no number or lies outside the int range, or
// a count of pieces that is not a multiple of three, refuses the whole text: the answer says
// why and cells is empty. "" for a list of whole cells.
std::string ReadCellTuples(const std::string& text, CellTuples& cells);
// Replaces the list by the cells of the text; a refused text is logged with the key and
// leaves the list empty.
void SetCellTuplesFromText(CellTuples& cells, const std::string& text, const char* key);

}  // namespace Game
