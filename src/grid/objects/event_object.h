#pragma once
// The level's event object: the grid object the level scripts address as "_event".
#include "src/grid/grid_object.h"

namespace Game {

class EventObject : public GridObject {
public:
    EventObject() { UniqueName = "_event"; }
    // The record registered as "EventObject", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
};

}  // namespace Game
