#pragma once
// A map screen made as the start-up makes the first: a throw-away screen, every map object placed
// one step at a time, then MapBuilt.
#include "src/shell/map_screen.h"

namespace test {

inline MapScreen* NewBuiltMap() {
    delete new MapScreen;
    while (!PrepareNextMapObject()) {
    }
    MapBuilt = true;
    return new MapScreen;
}

}  // namespace test
