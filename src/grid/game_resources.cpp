#include "src/grid/game_resources.h"

namespace Game {

MFLECT_DEFINE_GET_TYPE_INFO(GameResources, "GameResources")

}  // namespace Game
