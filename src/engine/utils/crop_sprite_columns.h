#pragma once
// Shows a band of columns of a sprite's pictures, as a scroll that unrolls shows more of its
// strip. Each frame must span its texture from offset 0 over the texture's whole height.
#include "src/engine/sprite.h"

namespace Engine::Utils {

// Every frame with a texture shows columns x0 ... x1 of its texture at height h.
void CropSpriteColumns(Sprite& sprite, float x0, float x1, float h);

}  // namespace Engine::Utils
