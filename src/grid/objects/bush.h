#pragma once
// A bush whose berries workers gather; it grows back through its template variants.
#include "src/grid/grid_object.h"

namespace Game {

class Bush : public GridObject {
public:
    // The record registered as "Bush", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
};

}  // namespace Game
