// The grid's text forms on arbitrary input: the first byte chooses a layer setter, the cell
// list setter of a grid object, or a whole "Grid" document whose objects are then entered in
// the search layer and the cell lists. Whatever the text, every layer reads back as 3,300
// characters and nothing is read or written outside the grid. The reader may only throw its
// own exceptions or end in the fatal reports that answer a value of the wrong shape (a text for
// a structured value, an array for a scalar): any other way out is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "mflect/json_reader.h"
#include "mflect/report.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace {

// Thrown in place of the fatal reports that a document of the wrong shape meets.
struct DocumentRefused {};

void RefuseWrongShapes(const std::string& text, const char*, int) {
    const bool wrongShape =
        text == "StringToType conversion not implemented." || text.ends_with(" not imlpemented");
    if (!wrongShape) std::abort();
    throw DocumentRefused{};
}

void CheckLayers(const Game::Grid& grid) {
    if (grid.GetCellsData().size() != 3300 || grid.GetShadowCellsData().size() != 3300 ||
        grid.GetAirCellsData().size() != 3300)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mflect::finalize_registry();
    mflect::set_fatal_handler(RefuseWrongShapes);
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
            } catch (const DocumentRefused&) {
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
