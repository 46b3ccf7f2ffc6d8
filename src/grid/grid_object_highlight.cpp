#include "src/grid/grid_object_highlight.h"

namespace Game {

// Interim: no grid objects exist yet, so no actor has a highlight.
std::optional<GridObjectHighlight> FindGridObjectHighlight(const Engine::Actor&) {
    return std::nullopt;
}

}  // namespace Game
