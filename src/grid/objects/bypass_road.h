#pragma once
// A piece of a bypass road: finishing work on it shows the piece it names next.
#include <string>

#include "src/grid/grid_object.h"

namespace Game {

class BypassRoad : public GridObject {
public:
    // The record registered as "BypassRoad", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    std::string GetNextBypassName() const { return NextBypassName; }

    // The UniqueName of the piece that follows; reflected under this name.
    std::string NextBypassName;
    // Cleared by the level screen while the piece waits to be shown.
    bool shown_ = true;
};

}  // namespace Game
