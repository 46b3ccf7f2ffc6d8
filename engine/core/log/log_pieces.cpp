#include "engine/core/log/log_pieces.h"

namespace {
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string_view utf8CutAtBoundary(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // A UTF-8 character has at most three continuation bytes; more in a row is no valid
    // text, and then the cut stays where it falls.
    size_t cut = maxBytes;
    for (int back = 0; back < 3 && cut > 0 && IsContinuationByte(text[cut]); ++back) --cut;
    if (IsContinuationByte(text[cut]) || cut == 0) cut = maxBytes;
    return text.substr(0, cut);
}

std::vector<std::string_view> logSplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::string_view piece = utf8CutAtBoundary(text, kLogPieceBytes);
        pieces.push_back(piece);
        text.remove_prefix(piece.size());
    }
    return pieces;
}
