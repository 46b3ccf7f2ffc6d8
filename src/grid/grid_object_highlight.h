#pragma once
// What the drawing visitor reads of a grid object: its highlight and glow pulse.
#include <optional>

namespace Engine {
class Actor;
}

namespace Game {

struct GridObjectHighlight {
    bool highlighted = false;
    bool pulsing = false;
    float pulsePhase = 0.0f;
};

// The highlight of an actor that is a grid object; none for every other actor.
std::optional<GridObjectHighlight> FindGridObjectHighlight(const Engine::Actor& actor);

}  // namespace Game
