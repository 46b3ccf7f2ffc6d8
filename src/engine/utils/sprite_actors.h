#pragma once
// Building sprite actors, distortion meshes and the wind sway of map objects.
#include <string>

#include "src/engine/distortion_mesh.h"

namespace Engine::Utils {

// A new sprite actor showing the frame of the manifest's sprite.
SpriteActor* CreateSpriteActor(const std::string& spriteId, int frame);
// A new 2 x 2 mesh with every reflected property of the sprite actor.
DistortionMesh* MakeDistortionMesh(const SpriteActor& spriteActor);
// Replaces the sprite actor "Base" among the children of the actor's "Visual" by a 2 x 2 mesh
// appended to "Visual" in its place (the sprite is hidden and deleted at the end of the next
// update); null, and nothing changes, without either.
DistortionMesh* MorphBaseIntoDistMesh(Actor* actor);
// The same, with the mesh's top edge swaying in the wind.
void MorphBaseIntoDistMeshAndAnimate_(Actor* actor);
// One step of the sway: along each column every vertex but the lowest advances the phase by
// 5 dt and swings sideways from the one below by amplitude x sin(phase / 4) x its height in
// vertices above the lowest.
void BendMeshInWind(DistortionMesh& mesh, float& phase, float dt, float amplitude);

}  // namespace Engine::Utils
