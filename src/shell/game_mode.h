#pragma once
// The difficulty modes; a mode indexes the per-mode tables of profiles and level files.

namespace Game {

enum class EGameMode : int { HARD = 0, NORMAL = 1, EASY = 2, RELAX = 3 };

}  // namespace Game
