/*
 * Runs the registration function of every type declared in the header, one after another. The
 * sequence matters where one type names another as its parent: Actor comes before TransformActor,
 * and that before SpriteActor. A new engine type needs both a declaration in the header and a call
 * here, placed after its parent's.
 */
#include "src/engine/reflection/engine_types.h"

namespace Engine {

void RegisterEngineTypes() {
    mflect::register_fundamental_types();
    register_type_info_Vector2();
    register_type_info_Color();
    register_type_info_Box();
    register_type_info_Frame();
    register_type_info_Sequence();
    register_type_info_Sprite();
    register_type_info_Actor();
    register_type_info_TransformActor();
    register_type_info_SpriteActor();
    register_type_info_TextActor();
    register_type_info_RichText();
    register_type_info_ParticleSystem();
    register_type_info_DistortionMesh();
    register_type_info_SoundActor();
    Game::ResourceFrontEnd::register_type_info_BaseResource();
    Game::ResourceFrontEnd::register_type_info_SetDefaults();
    Game::ResourceFrontEnd::register_type_info_Sound();
    Game::ResourceFrontEnd::register_type_info_Font();
    Game::ResourceFrontEnd::register_type_info_Image();
    Game::ResourceFrontEnd::register_type_info_Resources();
    Game::ResourceFrontEnd::register_type_info_ResourceManifest();
    Game::register_type_info_AnimationPlayer();
    register_type_info_Animator();
    // NineGrid names SpriteActor as its parent, so this call has to stay below that one.
    register_type_info_NineGrid();
    register_type_info_Button();
    register_type_info_Slider();
    Game::register_type_info_AnimFrameState();
}

}  // namespace Engine
