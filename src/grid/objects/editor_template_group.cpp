/*
 * Registers the template group as a kind of Actor, not of GridObject, with three properties stored
 * straight into their fields and no defaults declared.
 */
#include "src/grid/objects/editor_template_group.h"

#include "src/data/data_types.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(EditorTemplateGroup, Game::EditorTemplateGroup, Actor)
MFLECT_STORED(EditorTemplateGroup, TemplateType, string, TemplateType)
MFLECT_STORED(EditorTemplateGroup, BaseImage, string, BaseImage)
MFLECT_STORED(EditorTemplateGroup, PreviewFrame, int, PreviewFrame)

MFLECT_DEFINE_STATIC_TYPE_INFO(EditorTemplateGroup, "EditorTemplateGroup")

}  // namespace Game
