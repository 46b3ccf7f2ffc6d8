#pragma once
// The unit actions the level screen switches between, by their index (src/grid/unit_action.h).

namespace Game {

enum UnitActionIndex {
    Run = 0,
    Build = 1,
    RunWood = 3,
    RunBag = 4,
    RunBomb = 5,
    RunRope = 10,
    RunRopeWood = 11,
    RunRopeBag = 12,
    RunRopeBomb = 13,
    Boat = 16,
    BoatBag = 17,
    BoatWood = 18,
    BoatBomb = 19,
    Baloon = 23,
    BaloonBag = 24,
    BaloonBomb = 25,
    BaloonWood = 26,
};

// Baloon, BaloonBag, BaloonBomb, BaloonWood.
inline bool IsBalloonAction(int action) {
    return action >= Baloon && action <= BaloonWood;
}

}  // namespace Game
