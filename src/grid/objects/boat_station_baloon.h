#pragma once
// The balloon station: a building whose second level the level screen keeps beside Level.
#include "src/grid/objects/building.h"

namespace Game {

class BoatStationBaloon : public Building {
public:
    // The record registered as "BoatStationBaloon", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    // The second building level the level screen keeps where Level is 0.
    int secondLevel_ = 1;
};

}  // namespace Game
