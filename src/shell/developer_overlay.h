#pragma once
// The developer overlay: a hidden sprite actor whose visibility the Space key flips, showing
// ./overlay.png when that file exists. Nothing draws it yet; it belongs to no actor tree.
#include "src/engine/sprite_actor.h"

extern Engine::SpriteActor* OverlayActor;

void CreateOverlayActor();
void DestroyOverlayActor();
