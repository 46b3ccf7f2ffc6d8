// The grid's text forms on arbitrary input: the first byte chooses a layer setter, the cell
// list setter of a grid object, or a whole "Grid" document whose objects are then entered in
// the search layer and the cell lists. Whatever the text, every layer reads back as 3,300
// characters and nothing is read or written outside the grid; the reader may only throw its
// own exceptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "mflect/json_reader.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace {

void CheckLayers(const Game::Grid& grid) {
    if (grid.GetCellsData().size() != 3300 || grid.GetShadowCellsData().size() != 3300 ||
        grid.GetAirCellsData().size() != 3300)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mflect::finalize_registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto grid = std::make_unique<Game::Grid>();
    switch (data[0] % 4) {
        case 0:
            grid->SetCellsData(text);
            grid->SetShadowCellsData(text);
            grid->SetAirCellsData(text);
            break;
        case 1: {
            auto* object = new Game::GridObject();
            object->SetGrid(text);
            object->SetApproachCells(text);
            if (object->GetGrid() != object->GetApproachCells()) std::abort();
            object->SetGrid(object->GetGrid());
            if (object->GetGrid() != object->GetApproachCells()) std::abort();
            grid->AddChild(object);
            break;
        }
        default:
            try {
                mflect::deserialize_string(grid.get(), "Grid", text.data());
            } catch (const std::runtime_error&) {
            }
            break;
    }
    grid->BuildPathMap();
    grid->RebuildCellLists();
    for (int i = 0; i < grid->GetChildCount(); ++i) {
        auto* object = static_cast<Game::GridObject*>(
            mflect::object_cast(grid->GetChild(i), Game::GridObject::StaticTypeInfo()));
        if (object != nullptr) {
            grid->IsInShadow(*object);
            grid->GetObjectsSharingCells(*object);
            object->GetSurroundingCells();
        }
    }
    CheckLayers(*grid);
    return 0;
}
