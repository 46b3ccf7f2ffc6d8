/*
 * Splits a name at '_' and accepts it by its first two pieces.
 */
#include "src/grid/boat_end.h"

#include "src/engine/utils/split.h"

namespace Game {

std::optional<BoatEnd> ReadBoatEnd(const std::string& uniqueName) {
    const std::vector<std::string> pieces = Engine::Utils::Split(uniqueName, '_');
    if (pieces.size() < 2 || pieces[0] != "boat" || pieces[1].empty()) return std::nullopt;
    // "boat_31" gives the key "boat_3" and the end '1'.
    return BoatEnd{uniqueName.substr(0, uniqueName.size() - 1), pieces[1].back()};
}

}  // namespace Game
