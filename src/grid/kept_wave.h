#pragma once
// A ground search's wave kept for asking the same again: while the map generation, the workers
// in the boats, the start and the goals are those it was made with, the grid answers by walking
// back over this wave once more. The walk back then draws and picks as a new search would, so a
// kept answer is the very answer of a new search. Filled and read by the grid only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "src/grid/grid_cell.h"

namespace Game {

class GridObject;
class Workman;

struct KeptWave {
    // 0: nothing kept (the grid's first build makes generation 1).
    uint64_t generation = 0;
    std::vector<const Workman*> boatLinks;
    int start = -1;
    std::vector<GridCell> goals;
    // The cell the wave reached, -1 none; the cells it entered with their values and boats.
    int reached = -1;
    std::vector<int> cells;
    std::vector<int> values;
    std::vector<int> boats;
};

// The kept waves of the searches to objects (to their approach cells, then to the cells
// around them), each object's two together, by the object's address. Those of an earlier map
// generation are dropped as soon as it moves on: an object that was removed changed the map, so
// no pair outlives its object for long, and one found at a reused address is out of date.
class KeptWaves {
public:
    struct ToObject {
        KeptWave approach;
        KeptWave around;
    };

    // The pair kept for the object; generation is the map's as the caller last saw it.
    ToObject& For(const GridObject* object, uint64_t generation) {
        if (generation != generation_) {
            std::erase_if(waves_, [generation](const auto& entry) {
                return entry.second.approach.generation < generation &&
                       entry.second.around.generation < generation;
            });
            generation_ = generation;
        }
        return waves_[object];
    }

private:
    uint64_t generation_ = 0;
    std::unordered_map<const GridObject*, ToObject> waves_;
};

}  // namespace Game
