#pragma once
// The kit's quads as the renderer's vertices.
#include "engine/media/render/draw_state.h"
#include "engine/platform/particles/pyro_graphics.h"

struct sSpriteTile;

// The vertices of quadCount kit quads whose bitmap lies at the tile's rectangle in a texture of
// textureWidth x textureHeight pixels: the kit's 0..1 spans exactly that rectangle. The kit's
// corners go round the quad, the renderer's quads run top-left, top-right, bottom-left,
// bottom-right: corners 0, 1, 3, 2.
sVertexArrayTemplate<sVertexXYZDST2> grMakePyroQuads(const PyroParticles::PyroGraphics::Vertex* quads,
                                                     int quadCount, const sSpriteTile& tile, int textureWidth,
                                                     int textureHeight);
