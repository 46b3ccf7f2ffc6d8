/*
 * Each piece is a view into the caller's text, not a copy, so that text must outlive the pieces.
 */
#include "engine/core/log/log_pieces.h"

#include "engine/core/str/unicode.h"

std::vector<std::string_view> logSplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::string_view piece = utf8CutAtBoundary(text, kLogPieceBytes);
        pieces.push_back(piece);
        text.remove_prefix(piece.size());
    }
    return pieces;
}
