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
    // Set once a path from the camp to the piece has been found; the search is not repeated.
    bool reachable_ = false;
    // Revealed, open for orders: the head of its chain, or the next piece once the one before
    // is done; cleared by the level screen while the piece waits to be shown.
    bool shown_ = true;
};

}  // namespace Game
