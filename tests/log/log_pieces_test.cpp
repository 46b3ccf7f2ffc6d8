#include "engine/core/log/log_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PieceCase {
    const char* description;
    std::string text;
    std::vector<size_t> pieceSizes;
};

class LogPieces : public testing::TestWithParam<PieceCase> {};

TEST_P(LogPieces, CutAtMost75BytesOnCharacterBoundaries) {
    const PieceCase& c = GetParam();
    const auto pieces = logSplitPieces(c.text);
    std::vector<size_t> sizes;
    std::string joined;
    for (auto piece : pieces) {
        sizes.push_back(piece.size());
        joined += piece;
    }
    EXPECT_EQ(sizes, c.pieceSizes);
    EXPECT_EQ(joined, c.text);
}

const std::string kEuro = "\xE2\x82\xAC";  // three bytes

INSTANTIATE_TEST_SUITE_P(
    Table, LogPieces,
    testing::Values(PieceCase{"exactly75", std::string(75, 'x'), {75}},
                    PieceCase{"seventySix", std::string(76, 'x'), {75, 1}},
                    PieceCase{"oneFifty", std::string(150, 'x'), {75, 75}}, PieceCase{"short", "abc", {3}},
                    PieceCase{"empty", "", {}},
                    // a three-byte character at bytes 74-76 moves whole to the second piece
                    PieceCase{"euroAcrossTheCut", std::string(74, 'x') + kEuro + "y", {74, 4}},
                    // one ending exactly at byte 75 stays in the first piece
                    PieceCase{"euroEndingAtTheCut", std::string(72, 'x') + kEuro + "y", {75, 1}},
                    PieceCase{"fourByteCharacter", std::string(73, 'x') + "\xF0\x9F\x99\x82", {73, 4}},
                    // continuation bytes without a lead byte are no text: cut where they fall
                    PieceCase{"invalidRun", std::string(70, 'x') + std::string(10, '\x80'), {75, 5}}),
    [](const auto& info) { return std::string(info.param.description); });

}  // namespace
