#pragma once
// What a worker on the map is doing for the level: the trip kinds the level screen sets.

namespace Game {

enum UnitTaskKind {
    ReturnHome = 0,
    ToBalloonOutward = 1,
    ToBalloonHomeward = 2,
    FlyingOutward = 3,
    ReturnViaBalloon = 4,
    FlyingHomeward = 5,
    ToTarget = 6,
    ToCelebration = 7,
};

}  // namespace Game
