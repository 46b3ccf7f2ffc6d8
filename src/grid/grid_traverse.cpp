// The depth order of the level's objects: rows of the map top to bottom, between the groups
// that their RenderOrder draws before and after.
#include <algorithm>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace Game {

namespace {

bool ByRenderOrder(const GridObject* a, const GridObject* b) {
    return a->RenderOrder < b->RenderOrder;
}

}  // namespace

void Grid::Traverse(const Engine::RenderState& state) {
    BuildPathMap();
    RebuildCellLists();
    std::vector<GridObject*> early, late;
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        GridObject* object = StandingObject(GetChild(i));
        if (object == nullptr) continue;
        if (object->RenderOrder == 0) {
            // Every object drawn in the last pass is due again; one the walk has not drawn before
            // (new, or back on the map) takes this pass's mark, so it never misses a frame.
            object->drawnMark_ = frameParity_;
            continue;
        }
        (object->RenderOrder < 0 ? early : late).push_back(object);
    }
    // Stable, so that overlapping objects of one RenderOrder draw alike in every frame.
    std::stable_sort(early.begin(), early.end(), ByRenderOrder);
    std::stable_sort(late.begin(), late.end(), ByRenderOrder);

    for (GridObject* object : early) object->DrawFrom(state);
    int counter = 0;
    DrawCellObjects(state, counter);
    frameParity_ = frameParity_ == 0 ? 1 : 0;
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        Engine::Actor* child = GetChild(i);
        if (GridObject* object = StandingObject(child))
            object->ComputeWorldState(object->GetRenderState(), state);
        else
            child->DrawFrom(state);
    }
    for (GridObject* object : late) {
        object->drawIndex_ = counter++;
        object->DrawFrom(state);
    }
}

void Grid::DrawCellObjects(const Engine::RenderState& state, int& counter) {
    // Every object once, deferred workers too: a worker met in several cells of a row is
    // deferred each time, and one on two rows may be deferred in both.
    const auto drawWhenDue = [&](GridObject* object) {
        if (object->drawnMark_ != frameParity_ || object->RenderOrder != 0) return;
        object->drawnMark_ = frameParity_ == 0 ? 1 : 0;
        object->drawIndex_ = counter++;
        object->DrawFrom(state);
    };
    // A row's deferred workers draw after the row's last cell; rows without objects defer none.
    std::vector<GridObject*>& deferred = deferredWorkers_;
    const auto drawDeferred = [&] {
        for (GridObject* object : deferred) drawWhenDue(object);
        deferred.clear();
    };
    int row = -1;
    for (const int cell : occupiedCells_) {
        const int c = cell % kColumns, r = cell / kColumns;
        if (r != row) drawDeferred();
        row = r;
        for (GridObject* object : cellObjects_[static_cast<size_t>(cell)]) {
            if (c >= 2 && c <= kColumns - 2 && IsWorker(object) && !StandsInLine(c, r))
                deferred.push_back(object);
            else
                drawWhenDue(object);
        }
    }
    drawDeferred();
}

bool Grid::StandsInLine(int column, int row) const {
    const std::vector<GridObject*>& below = GetObjectsOnCell(column, row + 1);
    const auto clear = [&](const std::vector<GridObject*>& side) {
        return side.empty() || (!below.empty() && side.front() == below.front());
    };
    return clear(GetObjectsOnCell(column + 1, row)) && clear(GetObjectsOnCell(column - 1, row));
}

}  // namespace Game
