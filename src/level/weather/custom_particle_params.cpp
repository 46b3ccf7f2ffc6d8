/*
 * Gives particles and emitters one shared random draw, DrawRandomWait with the standard random
 * function.
 */
#include "src/level/weather/custom_particle_params.h"

#include "src/data/level_settings.h"
#include "src/engine/utils/random.h"

namespace Game {

float DrawInRange(const Deku2D::Vector2& range) {
    return DrawRandomWait(range, &Engine::Utils::StandardRandom);
}

}  // namespace Game
