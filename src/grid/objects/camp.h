#pragma once
// Camps and storehouses: buildings whose inhabitants' faces show above them and whose door
// cell is where workers' paths start and end.
#include "src/grid/grid_cell.h"
#include "src/grid/objects/building.h"

namespace Game {

class Camp : public Building {
public:
    // The record registered as "Camp", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The cell in front of the door: (x + 40, y + 88) of the object's position, in cells.
    virtual GridCell GetEntranceCell();
    // Shows "Face_01" to "Face_05" (anywhere under "Visual") up to the count and hides the rest.
    void ShowFaces(int count);
};

class Storehouse : public Camp {
public:
    // The record registered as "Storehouse", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // (x + 136, y + 72) of the object's position, in cells.
    GridCell GetEntranceCell() override;

    // The second building level the level screen keeps where Level is 0.
    int secondLevel_ = 1;
};

}  // namespace Game
