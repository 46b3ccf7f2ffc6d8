#pragma once
// The boat end a grid object stands for, read from its UniqueName: "boat", an underscore, the
// boat's number and one final character naming the end ("0" entered first, "1" the other).
#include <optional>
#include <string>

namespace Game {

struct BoatEnd {
    // The name without its final character: the same for both ends of a boat.
    std::string key;
    char end = 0;
};

// None unless the first '_' piece is "boat" and a non-empty second piece follows.
std::optional<BoatEnd> ReadBoatEnd(const std::string& uniqueName);

}  // namespace Game
