#pragma once
// A worker: the grid object that walks paths and acts on other objects.
// Interim: only its type, so that the grid's walks can tell workers apart.
#include "src/grid/grid_object.h"

namespace Game {

class Workman : public GridObject {
public:
    // The record registered as "Workman", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
};

}  // namespace Game
