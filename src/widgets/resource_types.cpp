// The manifest's types: the entries (a hierarchy of their own), the sections and the manifest.
// No key has a default attribute.
#include "src/engine/reflection/engine_types.h"
#include "src/widgets/resource_front_end.h"

namespace Game::ResourceFrontEnd {

// Describes the manifest's classes to the mflect reflection so that data can be turned into them:
// each entry type below BaseResource names it as its base, stored fields are registered under
// their own member names, and arrays are handled through four member functions that add, count,
// get and clear. A section's Elements use the owning form and take BaseResource pointers, which
// lets one list hold images, sounds, fonts and defaults in order. The manifest's sections use the
// plain form and go in and out by value; a copied section still points to the same entries, which
// the manifest's destructor deletes.
MFLECT_REGISTER_FIRST(Engine::RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(BaseResource, Game::ResourceFrontEnd::BaseResource, BaseResource)
MFLECT_STORED(BaseResource, Id, string, Id)
MFLECT_STORED(BaseResource, Path, string, Path)

MFLECT_HIERARCHY_TYPE(SetDefaults, Game::ResourceFrontEnd::SetDefaults, BaseResource)
MFLECT_STORED(SetDefaults, IdPrefix, string, IdPrefix)

MFLECT_HIERARCHY_TYPE(Sound, Game::ResourceFrontEnd::Sound, BaseResource)
MFLECT_STORED(Sound, Volume, int, Volume)

MFLECT_HIERARCHY_TYPE(Font, Game::ResourceFrontEnd::Font, BaseResource)

MFLECT_HIERARCHY_TYPE(Image, Game::ResourceFrontEnd::Image, BaseResource)
MFLECT_STORED(Image, Anim, string, Anim)
MFLECT_STORED(Image, Mode, string, Mode)
MFLECT_STORED(Image, Rows, int, Rows)
MFLECT_STORED(Image, Cols, int, Cols)
MFLECT_STORED(Image, FrameDelay, int, FrameDelay)
MFLECT_STORED(Image, FramesPerSequence, int, FramesPerSequence)
MFLECT_STORED(Image, Rect, string, Rect)
MFLECT_STORED(Image, Total, int, Total)
MFLECT_STORED(Image, PerFrameDelay, string, PerFrameDelay)

MFLECT_VALUE_TYPE(Resources, Game::ResourceFrontEnd::Resources)
MFLECT_STORED(Resources, Id, string, Id)
MFLECT_OWNING_ARRAY(Resources, Elements, BaseResource, &Game::ResourceFrontEnd::Resources::AddElement,
                    &Game::ResourceFrontEnd::Resources::GetElementCount,
                    &Game::ResourceFrontEnd::Resources::GetElement,
                    &Game::ResourceFrontEnd::Resources::ClearElements)

MFLECT_VALUE_TYPE(ResourceManifest, Game::ResourceFrontEnd::ResourceManifest)
MFLECT_ARRAY(ResourceManifest, ResourceSections, Resources,
             &Game::ResourceFrontEnd::ResourceManifest::AddSection,
             &Game::ResourceFrontEnd::ResourceManifest::GetSectionCount,
             &Game::ResourceFrontEnd::ResourceManifest::GetSection,
             &Game::ResourceFrontEnd::ResourceManifest::ClearSections)

}  // namespace Game::ResourceFrontEnd
