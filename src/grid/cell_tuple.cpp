/*
 * Converts footprint cells to comma-separated text and back. Reading splits the text, checks the
 * count of pieces, then parses them one by one and closes a cell at every third number. A refusal
 * travels back as a message, which SetCellTuplesFromText logs under the caller's key.
 */
#include "src/grid/cell_tuple.h"

#include <charconv>
#include <optional>

#include "engine/core/log/log.h"
#include "src/engine/utils/split.h"

namespace Game {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The standard decimal conversion: blanks, an optional sign, digits; the rest is ignored.
std::optional<int> ParseLeadingInt(const std::string& piece) {
    const char* first = piece.data();
    const char* last = first + piece.size();
    while (first != last && IsBlank(*first)) ++first;
    // std::from_chars takes a minus but no plus, so the plus is skipped by hand; without the
    // second test "+-5" would pass as -5.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    int value = 0;
    // Stops at the first character after the digits, so "12px" gives 12; a number too large for
    // int is an error.
    if (std::from_chars(first, last, value).ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::string CellTuplesToText(const CellTuples& cells) {
    std::vector<std::string> numbers;
    numbers.reserve(cells.size() * 3);
    for (const CellTuple& cell : cells) {
        numbers.push_back(std::to_string(cell.Column));
        numbers.push_back(std::to_string(cell.Row));
        numbers.push_back(std::to_string(cell.Value));
    }
    return Engine::Utils::Join(numbers, ",");
}

std::string ReadCellTuples(const std::string& text, CellTuples& cells) {
    cells.clear();
    const std::vector<std::string> pieces = Engine::Utils::Split(text, ',');
    if (pieces.size() % 3 != 0)
        return std::to_string(pieces.size()) + " numbers do not make whole cells of three";
    int numbers[3] = {};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::optional<int> number = ParseLeadingInt(pieces[i]);
        if (!number) {
            // Cells completed before the bad piece are dropped too.
            cells.clear();
            return "piece " + std::to_string(i + 1) + " (\"" + pieces[i] + "\") is no int";
        }
        numbers[i % 3] = *number;
        // In "0,0,1,1,0,1" the indices 2 and 5 complete the cells (0, 0, 1) and (1, 0, 1).
        if (i % 3 == 2) cells.push_back({numbers[0], numbers[1], numbers[2]});
    }
    return "";
}

void SetCellTuplesFromText(CellTuples& cells, const std::string& text, const char* key) {
    const std::string refusal = ReadCellTuples(text, cells);
    if (!refusal.empty())
        logPrintf("%s \"%s\": %s; the list stays empty", key, text.c_str(), refusal.c_str());
}

}  // namespace Game
