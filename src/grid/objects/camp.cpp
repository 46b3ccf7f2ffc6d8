/*
 * Registers the camp and, derived from it, the storehouse, and works out their door cells and
 * visible faces. Both entrance cells come from one helper and differ only in the offset.
 */
#include "src/grid/objects/camp.h"

#include <string>

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Camp, Game::Camp, Building)
MFLECT_HIERARCHY_TYPE(Storehouse, Game::Storehouse, Camp)

MFLECT_DEFINE_STATIC_TYPE_INFO(Camp, "Camp")
MFLECT_DEFINE_STATIC_TYPE_INFO(Storehouse, "Storehouse")

namespace {

constexpr float kCellPixels = 16.0f;

// The cell under the point offset from the position, half a cell further on each axis.
GridCell CellAt(const Deku2D::Vector2& position, float dx, float dy) {
    // The cast drops the fraction: at x = 100 a camp's door gives (100 + 32 + 8) / 16 = 8.75,
    // column 8.
    return {static_cast<int>((position.x + dx + 8.0f) / kCellPixels),
            static_cast<int>((position.y + dy + 8.0f) / kCellPixels)};
}

}  // namespace

GridCell Camp::GetEntranceCell() {
    return CellAt(Position, 32.0f, 80.0f);
}

void Camp::ShowFaces(int count) {
    Engine::Actor* visual = GetVisual();
    if (visual == nullptr) return;
    // A count of 0 or less hides the faces, and a missing face is skipped.
    for (int n = 1; n <= 5; ++n) {
        if (Engine::Actor* face = visual->FindChild("Face_0" + std::to_string(n), true))
            face->SetVisible(n <= count);
    }
}

GridCell Storehouse::GetEntranceCell() {
    return CellAt(Position, 128.0f, 64.0f);
}

}  // namespace Game
