/*
 * Narrows the texture rectangle of each textured frame to a band of columns, on the sprite's own
 * list, so copies keep theirs.
 */
#include "src/engine/utils/crop_sprite_columns.h"

namespace Engine::Utils {

void CropSpriteColumns(Sprite& sprite, float x0, float x1, float h) {
    for (Frame& frame : sprite.Frames()) {
        if (!frame.HasTexture()) continue;
        const float textureWidth = static_cast<float>(frame.GetTexture().GetWidth());
        frame.Width = x1 - x0;
        frame.U = x0 / textureWidth;
        frame.USize = (x1 - x0) / textureWidth;
        frame.V = 0.0f;
        // Reads the old Height, so it must precede the next assignment: 50 of 200 gives 0.25.
        frame.VSize = frame.Height > 0.0f ? h / frame.Height : 1.0f;
        frame.Height = h;
    }
}

}  // namespace Engine::Utils
