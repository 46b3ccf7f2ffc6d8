#pragma once
// Building sprite actors, distortion meshes and the wind sway of map objects.
#include <string>

#include "src/engine/distortion_mesh.h"

namespace Engine::Utils {

// A new sprite actor showing the frame of the manifest's sprite.
SpriteActor* CreateSpriteActor(const std::string& spriteId, int frame);
// A new 2 x 2 mesh with every reflected property of the sprite actor.
DistortionMesh* MakeDistortionMesh(const SpriteActor& spriteActor);
// Replaces the sprite actor "Base" among the children of the actor's "Visual" by a mesh whose
// top edge sways in the wind. Without either nothing changes.
void MorphBaseIntoDistMeshAndAnimate_(Actor* actor);

}  // namespace Engine::Utils
