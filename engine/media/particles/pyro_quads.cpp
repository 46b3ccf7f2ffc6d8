/*
 * Turns the kit's quads into renderer vertices, reordering the corners and squeezing the texture
 * coordinates from the whole bitmap into its tile.
 */
#include "engine/media/particles/pyro_quads.h"

#include "engine/media/sprite/sprite.h"

sVertexArrayTemplate<sVertexXYZDST2> grMakePyroQuads(const PyroParticles::PyroGraphics::Vertex* quads,
                                                     int quadCount, const sSpriteTile& tile, int textureWidth,
                                                     int textureHeight) {
    // Indexed by the corner written: the third vertex out is the kit's fourth.
    constexpr int kCornerOrder[4] = {0, 1, 3, 2};
    const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    // A tile from 64 to 128 in a texture 256 wide gives scale 0.25 and offset 0.25, so u 0.5
    // becomes 0.375.
    const float uScale = (tile.right - tile.left) / w, uOffset = tile.left / w;
    const float vScale = (tile.bottom - tile.top) / h, vOffset = tile.top / h;
    sVertexArrayTemplate<sVertexXYZDST2> vertices(4 * quadCount);
    for (int q = 0; q < quadCount; ++q) {
        for (int corner = 0; corner < 4; ++corner) {
            const PyroParticles::PyroGraphics::Vertex& in = quads[4 * q + kCornerOrder[corner]];
            vertices[4 * q + corner] = {
                in.x, in.y, 0.0f, in.colour, 0, in.u * uScale + uOffset, in.v * vScale + vOffset, 0.0f, 0.0f};
        }
    }
    return vertices;
}
