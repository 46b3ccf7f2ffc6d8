#pragma once
// How a Log.txt message is cut into lines.
#include <cstddef>
#include <string_view>
#include <vector>

// Most bytes of one piece of a Log.txt message.
constexpr size_t kLogPieceBytes = 75;

// Cuts the text into pieces of at most kLogPieceBytes bytes, never inside a UTF-8 character
// (bytes that are no valid UTF-8 are cut where they fall). An empty text gives no piece.
std::vector<std::string_view> logSplitPieces(std::string_view text);
