// The registrations of the resource record actor, the placeholder, the grid and the grid
// object: their keys in table order, each followed by its default where it has one.
#include "src/data/data_types.h"
#include "src/engine/reflection/engine_types.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/grid_object_holder.h"
#include "src/grid/resources_actor.h"

namespace Game {

// The records below use GameResources and LevelSettings as the types of their keys, so the data
// types' registration comes ahead of them. A stored key is tied straight to a field, while an
// accessor key such as CellsData passes through a setter and getter of its class. Requires,
// Produces and InternalTimeout of the holder default to -1, not 0, so a level that writes zeros
// stays distinct from one that leaves the key out. The grid's own five keys have no default at
// all.
MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(ResourcesActor, Game::ResourcesActor, Actor)
MFLECT_STORED(ResourcesActor, Resources, GameResources, Resources)

MFLECT_HIERARCHY_TYPE(GridObjectHolder, Game::GridObjectHolder, TransformActor)
MFLECT_STORED(GridObjectHolder, NextBypassName, string, NextBypassName)
MFLECT_DEFAULT(GridObjectHolder, NextBypassName, "")
MFLECT_STORED(GridObjectHolder, Script, string, Script)
MFLECT_DEFAULT(GridObjectHolder, Script, "")
MFLECT_STORED(GridObjectHolder, IsRoadElement, bool, IsRoadElement)
MFLECT_DEFAULT(GridObjectHolder, IsRoadElement, false)
MFLECT_STORED(GridObjectHolder, Requires, GameResources, Requires)
MFLECT_DEFAULT(GridObjectHolder, Requires, -1, -1, -1, -1, -1)
MFLECT_STORED(GridObjectHolder, Produces, GameResources, Produces)
MFLECT_DEFAULT(GridObjectHolder, Produces, -1, -1, -1, -1, -1)
MFLECT_STORED(GridObjectHolder, InternalTimeout, float, InternalTimeout)
MFLECT_DEFAULT(GridObjectHolder, InternalTimeout, -1.0f)
MFLECT_ACCESSOR(GridObjectHolder, JoyCells, string, &GridObjectHolder::SetJoyCells,
                &GridObjectHolder::GetJoyCells)
MFLECT_DEFAULT(GridObjectHolder, JoyCells, "")
MFLECT_STORED(GridObjectHolder, Selectable, bool, Selectable)
MFLECT_DEFAULT(GridObjectHolder, Selectable, true)
MFLECT_STORED(GridObjectHolder, Text, string, Text)
MFLECT_DEFAULT(GridObjectHolder, Text, "")
MFLECT_STORED(GridObjectHolder, Caption, string, Caption)
MFLECT_DEFAULT(GridObjectHolder, Caption, "")
MFLECT_STORED(GridObjectHolder, RenderOrder, int, RenderOrder)
MFLECT_DEFAULT(GridObjectHolder, RenderOrder, 0)
MFLECT_STORED(GridObjectHolder, VariantsOfBuilding, string, VariantsOfBuilding)
MFLECT_DEFAULT(GridObjectHolder, VariantsOfBuilding, "")
MFLECT_STORED(GridObjectHolder, BagOffset, Vector2, BagOffset)
MFLECT_DEFAULT(GridObjectHolder, BagOffset, 0.0f, 0.0f)
MFLECT_STORED(GridObjectHolder, IsSettlementPart, bool, IsSettlementPart)
MFLECT_DEFAULT(GridObjectHolder, IsSettlementPart, false)

MFLECT_HIERARCHY_TYPE(Grid, Game::Grid, SpriteActor)
MFLECT_STORED(Grid, GridVisible, bool, GridVisible)
MFLECT_ACCESSOR(Grid, CellsData, string, &Grid::SetCellsData, &Grid::GetCellsData)
MFLECT_ACCESSOR(Grid, ShadowCellsData, string, &Grid::SetShadowCellsData, &Grid::GetShadowCellsData)
MFLECT_ACCESSOR(Grid, AirCellsData, string, &Grid::SetAirCellsData, &Grid::GetAirCellsData)
MFLECT_ACCESSOR(Grid, LevelSettings, LevelSettings, &Grid::SetLevelSettings, &Grid::GetLevelSettings)

namespace {

// The read half of the Selectable key. Writing goes through SetSelectable, so a loaded value takes
// the same way as one set in play, while reading takes the field as it is and changes nothing. It
// is a free function where the other accessor keys name a member getter, and it has to stand above
// the record that names it.
bool IsSelectable(const GridObject& object) {
    return object.Selectable;
}

}  // namespace

// Several keys share their name with one of GridObjectHolder but are registered apart, so changing
// a default there does not change it here: InternalTimeout is -1 for the holder and 0 for the
// object. RenderOrder's default matters to the drawing: at 0 Grid::Traverse leaves the object to
// the walk over the cells, a negative value draws it before that walk and a positive one after it.
// TransformTo defaults to the word "nothing", not to an empty string, so code that tests for no
// target has to know that word. DrawGrid, HitBox and TemplateName carry no default.
MFLECT_HIERARCHY_TYPE(GridObject, Game::GridObject, TransformActor)
MFLECT_STORED(GridObject, DrawGrid, bool, DrawGrid)
MFLECT_STORED(GridObject, PropertyException, bool, PropertyException)
MFLECT_DEFAULT(GridObject, PropertyException, false)
MFLECT_ACCESSOR(GridObject, HitBox, Box, &GridObject::SetHitBox, &GridObject::GetHitBox)
MFLECT_ACCESSOR(GridObject, Grid, string, &GridObject::SetGrid, &GridObject::GetGrid)
MFLECT_DEFAULT(GridObject, Grid, "")
MFLECT_STORED(GridObject, Hoverable, bool, Hoverable)
MFLECT_DEFAULT(GridObject, Hoverable, true)
MFLECT_ACCESSOR(GridObject, TransformTo, string, &GridObject::SetTransformTo, &GridObject::GetTransformTo)
MFLECT_DEFAULT(GridObject, TransformTo, "nothing")
MFLECT_STORED(GridObject, ActionTimeout, float, ActionTimeout)
MFLECT_DEFAULT(GridObject, ActionTimeout, 2.0f)
MFLECT_STORED(GridObject, Caption, string, Caption)
MFLECT_DEFAULT(GridObject, Caption, "")
MFLECT_ACCESSOR(GridObject, Selectable, bool, &GridObject::SetSelectable, IsSelectable)
MFLECT_DEFAULT(GridObject, Selectable, true)
MFLECT_STORED(GridObject, InternalTimeout, float, InternalTimeout)
MFLECT_DEFAULT(GridObject, InternalTimeout, 0.0f)
MFLECT_STORED(GridObject, UniqueName, string, UniqueName)
MFLECT_DEFAULT(GridObject, UniqueName, "")
MFLECT_STORED(GridObject, TemplateName, string, TemplateName)
MFLECT_STORED(GridObject, DrawHitBoxes, bool, DrawHitBoxes)
MFLECT_DEFAULT(GridObject, DrawHitBoxes, false)
MFLECT_STORED(GridObject, Script, string, Script)
MFLECT_DEFAULT(GridObject, Script, "")
MFLECT_STORED(GridObject, RenderOrder, int, RenderOrder)
MFLECT_DEFAULT(GridObject, RenderOrder, 0)
MFLECT_ACCESSOR(GridObject, ApproachCells, string, &GridObject::SetApproachCells,
                &GridObject::GetApproachCells)
MFLECT_DEFAULT(GridObject, ApproachCells, "")
MFLECT_STORED(GridObject, UnitAction, string, UnitAction)
MFLECT_DEFAULT(GridObject, UnitAction, "Build")
MFLECT_STORED(GridObject, InterpolateTransform, bool, InterpolateTransform)
MFLECT_DEFAULT(GridObject, InterpolateTransform, false)
MFLECT_STORED(GridObject, InterpolateDuration, float, InterpolateDuration)
MFLECT_DEFAULT(GridObject, InterpolateDuration, 0.2f)
MFLECT_STORED(GridObject, AnimateWind, bool, AnimateWind)
MFLECT_DEFAULT(GridObject, AnimateWind, false)
MFLECT_STORED(GridObject, Score, int, Score)
MFLECT_DEFAULT(GridObject, Score, 0)

}  // namespace Game
