#pragma once
// The level's picture once more behind the grid, from the left edge of the wide screen and
// below the HUD strip: it fills the side bands that the grid's own picture leaves uncovered (a
// picture narrower than the screen) and draws only those parts, so under a picture as wide as
// the screen it draws nothing.
#include "src/engine/sprite_actor.h"

namespace Game {

class Grid;

class SideBands : public Engine::SpriteActor {
public:
    // Shows the grid's picture. The grid hangs in the same layer, so it lives as long as the
    // drawing passes that reach this actor.
    explicit SideBands(const Grid& grid);

    void Draw() override;

private:
    const Grid& grid_;
};

}  // namespace Game
