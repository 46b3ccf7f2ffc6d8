// Both path searches on grids built from bytes: the first 3,300 bytes give the ground codes
// (byte mod 7, so codes beyond 5 occur), the next 3,300 the air layer, then the boat ends (a
// cell and a name piece each), the unit's action and boat pass, the start and the goals. No
// input may crash, hang or read outside the grid; a path found runs in single steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Next() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::string Layer(Bytes& bytes, int codes) {
    std::string text(3300, '0');
    for (char& cell : text) cell = static_cast<char>('0' + bytes.Next() % codes);
    return text;
}

void CheckSteps(const std::vector<Game::GridCell>& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (std::abs(path[i].Column - path[i - 1].Column) > 1 || std::abs(path[i].Row - path[i - 1].Row) > 1)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mflect::finalize_registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes bytes(data, size);
    auto grid = std::make_unique<Game::Grid>();
    grid->SetCellsData(Layer(bytes, 7));
    grid->SetAirCellsData(Layer(bytes, 2));
    static const char* const kNames[] = {"boat_10", "boat_11", "boat_20", "boat_21",
                                         "boat",    "boat_",   "boat_1x"};
    for (int ends = bytes.Next() % 8; ends > 0; --ends) {
        auto* end = new Game::GridObject();
        end->SetUniqueName(kNames[bytes.Next() % 7]);
        end->SetPosition({static_cast<float>(bytes.Next() * 4), static_cast<float>(bytes.Next() * 3)});
        end->SetGrid("0,0," + std::to_string(bytes.Next() % 6));
        grid->AddChild(end);
    }
    Game::Workman worker;
    worker.SetAction(bytes.Next() % 28);
    if (bytes.Next() % 2 == 1) worker.EnterBoat(kNames[bytes.Next() % 7], "0");
    grid->SetSearchUnit(bytes.Next() % 2 == 1 ? &worker : nullptr);
    // Cells from -2 to 69 and -2 to 53: off the grid on every side.
    const int startColumn = bytes.Next() % 72 - 3, startRow = bytes.Next() % 56 - 3;
    std::vector<Game::GridCell> goals;
    for (int count = bytes.Next() % 4; count > 0; --count)
        goals.push_back({bytes.Next() % 72 - 3, bytes.Next() % 56 - 3});
    std::vector<Game::GridCell> path;
    if (grid->FindPath(goals, path, startColumn, startRow) == path.empty()) std::abort();
    CheckSteps(path);
    grid->RemoveBlockedTargets(goals);
    std::vector<int> route;
    const int start = bytes.Next() * 14 - 10, goal = bytes.Next() * 14 - 10;
    grid->FindAirPath(route, start, goal);
    if (!route.empty() && (route.front() != goal || route.back() != start)) std::abort();
    return 0;
}
