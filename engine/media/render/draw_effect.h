#pragma once
// What a request can change on the device, as the batcher judges it before queueing: whether it
// changes no pixel at all, and its draw state with the settings that cannot change its pixels
// made plain, so that quads differing only there share a draw.
#include "engine/media/render/draw_state.h"

class CBaseTexture;

// Every vertex has alpha 0, and the state's fragment alpha is the vertex alpha times what the
// stages give while its blend weighs the source by that alpha and keeps the destination (colour
// and alpha alike): the request leaves every pixel as it was.
bool DrawsNoPixel(const sDrawState& state, const sVertexXYZDST2* vertices, int count);

// The state's fragment alpha is its first texture's alpha times what the rest gives, and its
// blend keeps the destination where that alpha is 0: a tile whose texels are all transparent
// changes no pixel.
bool ClearTexelsDrawNothing(const sDrawState& state);

// The quad's state with what cannot matter to its pixels set to fixed values: the addressing of
// a texture whose filtered samples never leave it (texture coordinates at least a texel inside
// its edges), the mip filter of a texture with one level, the filters' unused bits, and every
// setting of a second stage that is off.
sDrawState PlainQuadState(const sDrawState& state, const sVertexXYZDST2 (&quad)[4],
                          const CBaseTexture* texture);
