// Drawing sprite frames: rectangles, free quads, meshes and two-texture rectangles, cut tile
// by tile.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/log/log.h"
#include "engine/media/render/draw_effect.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/base_texture.h"
#include "engine/platform/system/native_path.h"

using platform::gpu::Primitive;
namespace TextureOp = platform::gpu::TextureOp;
using QZEngine::Graph::kPrimitiveQuads;

namespace {

// The loaded base sprite behind a handle and the frame shown at the time, or null.
const sSpriteFrame* ResolveFrame(CSprite* sprite, int64_t time, CBaseSprite** base) {
    *base = dynamic_cast<CBaseSprite*>(sprite);
    // The cast gives null both for a null handle and for a sprite of another kind, so callers need
    // no separate check for the kind.
    if (*base == nullptr) return nullptr;
    sprite->EnsureLoaded();
    if ((*base)->frames.empty()) return nullptr;
    // This points into the sprite's own frame list, so it is good only while that list stays
    // unchanged.
    return &(*base)->frames[(*base)->ResolveFrame(time)];
}

// The test is in frame units and has no tolerance: in a frame 64 wide, a source starting at 32
// with width 32 fits, and one starting at 33 does not.
bool SourceFits(const CBaseSprite& sprite, float sx, float sy, float sw, float sh) {
    return sx >= 0 && sx + sw <= sprite.frameWidth && sy >= 0 && sy + sh <= sprite.frameHeight;
}

uint32_t Channel(uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// The bilinear blend of the corner colours (top-left, top-right, bottom-right, bottom-left).
uint32_t Blend(const uint32_t c[4], float fx, float fy) {
    // The weights are whole 256ths. Clamping keeps 256 - ix and 256 - iy from wrapping below zero
    // when rounding puts a point slightly outside the rectangle.
    const uint32_t ix = static_cast<uint32_t>(std::clamp(std::lround(256 * fx), 0L, 256L));
    const uint32_t iy = static_cast<uint32_t>(std::clamp(std::lround(256 * fy), 0L, 256L));
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The four weights add up to 256 * 256, which the shift by 16 divides out again. Halfway
        // along the top edge between 255 and 0 this gives 255 * 128 * 256 >> 16 = 127. The largest
        // sum, 255 * 65536, still fits 32 bits.
        const uint32_t value =
            (Channel(c[0], shift) * (256 - ix) * (256 - iy) + Channel(c[1], shift) * ix * (256 - iy) +
             Channel(c[2], shift) * ix * iy + Channel(c[3], shift) * (256 - ix) * iy) >>
            16;
        result |= std::min<uint32_t>(value, 255) << shift;
    }
    return result;
}

// a moved the fraction towards b, per channel.
uint32_t Towards(uint32_t a, uint32_t b, float fraction) {
    // The fraction becomes 256ths, and signed arithmetic lets a channel fall as well as rise. From
    // 0 towards 255 by one half gives 255 * 128 >> 8 = 127. The clamp below holds the channel
    // within its byte for fractions outside 0 to 1.
    const int f = static_cast<int>(std::lround(fraction * 256));
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>(Channel(a, shift)), cb = static_cast<int>(Channel(b, shift));
        result |= static_cast<uint32_t>(std::clamp(ca + (((cb - ca) * f) >> 8), 0, 255)) << shift;
    }
    return result;
}

bool AllEqual(const uint32_t c[4]) {
    return c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
}

// One tile's share of a sprite rectangle: screen corners and texture pixels of the piece.
struct sTilePiece {
    // Points into the frame being drawn, so a piece must not outlive the call that receives it.
    const sSpriteTile* tile;
    float x0, y0, x1, y1;                      // screen, x0/y0 the left/top vertex
    float u0, v0, u1, v1;                      // texture pixels
    float frameX0, frameY0, frameX1, frameY1;  // the piece in frame units (texture pixels)
    float scale;
};

// Whether the state draws the tile at all: a wholly transparent one changes no pixel under a
// state that weighs the source by the texture's alpha.
bool Shows(const sSpriteTile& tile, const sDrawState& state) {
    return !(tile.flags & sSpriteTile::kClear) || !ClearTexelsDrawNothing(state);
}

// Cuts the sprite rectangle's source over the frame's tiles that show under the state.
void ForEachTilePiece(const sSpriteFrame& frame, const sDrawState& state, float x, float y, float w, float h,
                      float sx, float sy, float sw, float sh,
                      const std::function<void(const sTilePiece&)>& emit) {
    // The start value of -1 differs from the 1.0 of a tile without texture, so the mapping below
    // is worked out for the first such tile too.
    float lastScale = -1.0f, kx = 0, ky = 0, ox = 0, oy = 0, srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    for (const sSpriteTile& tile : frame) {
        if (!Shows(tile, state)) continue;
        const float s = tile.GetTexture() ? tile.GetTexture()->GetScale() : 1.0f;
        // The source rectangle is given in frame units but tiles are placed in texture pixels, so
        // the mapping depends on the texture's scale. It is worked out again only when the scale
        // changes from one tile to the next.
        if (s != lastScale) {
            lastScale = s;
            srcX = sx * s, srcY = sy * s, srcW = sw * s, srcH = sh * s;
            // Screen units per texture pixel, negative when the sprite is mirrored. A width of 100
            // showing 50 source units at scale 2 gives 100 / 100 = 1.
            kx = (w > 0 ? 1.0f : -1.0f) * std::fabs(w) / srcW;
            ky = (h > 0 ? 1.0f : -1.0f) * std::fabs(h) / srcH;
            // The offset puts the source's left edge at x, or at x + |w| for a negative width, so
            // mirroring stays in place. With x = 10, w = -50 and a source from 0 to 50 at scale 1,
            // kx is -1 and ox is 60: column 0 lands at 60 and column 50 at 10.
            ox = (w > 0 ? 0.0f : std::fabs(w)) + x - kx * srcX;
            oy = (h > 0 ? 0.0f : std::fabs(h)) + y - ky * srcY;
        }
        const int tileWidth = tile.right - tile.left, tileHeight = tile.bottom - tile.top;
        // The tile is intersected with the source rectangle in texture pixels. The casts drop
        // fractions, so cuts fall on whole pixels: a source starting at 3.5 cuts at 3.
        const int left = static_cast<int>(std::max<float>(tile.x, srcX));
        const int top = static_cast<int>(std::max<float>(tile.y, srcY));
        const int right = static_cast<int>(std::min<float>(tile.x + tileWidth, srcX + srcW));
        const int bottom = static_cast<int>(std::min<float>(tile.y + tileHeight, srcY + srcH));
        // Tiles outside the source, or merely touching its edge, have no area to draw.
        if (left >= right || top >= bottom) continue;
        // Screen positions come from the mapping, and texture positions from the offset within the
        // tile plus the tile's place in the texture. With tile.x = 64, tile.left = 2 and a cut at
        // 70, u0 is 70 - 64 + 2 = 8.
        sTilePiece piece{&tile,
                         ox + kx * left,
                         oy + ky * top,
                         ox + kx * right,
                         oy + ky * bottom,
                         static_cast<float>(left - tile.x + tile.left),
                         static_cast<float>(top - tile.y + tile.top),
                         0,
                         0,
                         static_cast<float>(left),
                         static_cast<float>(top),
                         static_cast<float>(right),
                         static_cast<float>(bottom),
                         s};
        piece.u1 = piece.u0 + (right - left);
        piece.v1 = piece.v0 + (bottom - top);
        // A negative kx leaves x0 to the right of x1. Swapping restores left before right, and the
        // texture and frame positions are swapped along with it so that each stays with its own
        // screen edge and the picture comes out mirrored.
        if (w <= 0)
            std::swap(piece.x0, piece.x1), std::swap(piece.u0, piece.u1),
                std::swap(piece.frameX0, piece.frameX1);
        if (h <= 0)
            std::swap(piece.y0, piece.y1), std::swap(piece.v0, piece.v1),
                std::swap(piece.frameY0, piece.frameY1);
        if (tile.mirrorX) std::swap(piece.u0, piece.u1);
        if (tile.mirrorY) std::swap(piece.v0, piece.v1);
        // All four corners take the same texture position, so the whole piece is drawn from one
        // point of the texture however large it is.
        if (tile.flags & sSpriteTile::kSingleTexel) {
            piece.u0 = piece.u1 = tile.left;
            piece.v0 = piece.v1 = tile.top;
        }
        // Pieces are handed over in the frame's tile order, and each exists only for the duration
        // of the call.
        emit(piece);
    }
}

// Corner colours of a piece (top-left, top-right, bottom-left, bottom-right: the quad's order).
void PieceColours(const uint32_t c[4], const sTilePiece& piece, float x, float y, float w, float h,
                  uint32_t out[4]) {
    // One colour at all corners needs no blending, which is the case for every call coming through
    // grDrawSpriteRectF.
    if (AllEqual(c)) {
        std::fill(out, out + 4, c[0]);
        return;
    }
    // Mirrored pieces still lie between x and x + |w|, so the absolute size is the right divisor.
    // With x = 10 and w = -50, a piece from 35 to 60 gets the fractions 0.5 and 1.
    const float width = std::fabs(w), height = std::fabs(h);
    const float fx0 = (piece.x0 - x) / width, fx1 = (piece.x1 - x) / width;
    const float fy0 = (piece.y0 - y) / height, fy1 = (piece.y1 - y) / height;
    // Blend takes the corners around the edge, but the results are stored row by row, so the
    // bottom-left colour goes to out[2].
    out[0] = Blend(c, fx0, fy0);
    out[1] = Blend(c, fx1, fy0);
    out[2] = Blend(c, fx0, fy1);
    out[3] = Blend(c, fx1, fy1);
}

// Works for both vertex types but sets only the first pair of texture coordinates. Users of
// sVertexXYZDST2 must fill u2 and v2 themselves.
template <class Vertex>
void SetVertex(Vertex& v, float x, float y, uint32_t diffuse, uint32_t specular, float u, float t) {
    v.x = x, v.y = y, v.z = 0.0f;
    v.diffuse = diffuse, v.specular = specular;
    v.u = u, v.v = t;
}

}  // namespace

void grDrawSpriteRect(const sDrawState& state, int x, int y, int w, int h, CSprite* sprite, float sourceX,
                      float sourceY, float sourceWidth, float sourceHeight, uint32_t colour, int64_t frame) {
    grDrawSpriteRectF(state, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(h), sprite, sourceX, sourceY, sourceWidth, sourceHeight, colour,
                      frame);
}

void grDrawSpriteRectF(const sDrawState& state, float x, float y, float w, float h, CSprite* sprite,
                       float sourceX, float sourceY, float sourceWidth, float sourceHeight, uint32_t colour,
                       int64_t frame) {
    // One colour for all corners and a specular of 0. The argument checks are left to
    // grDrawSpriteRectEx.
    const uint32_t colours[4] = {colour, colour, colour, colour};
    const uint32_t speculars[4] = {0, 0, 0, 0};
    grDrawSpriteRectEx(state, x, y, w, h, sprite, sourceX, sourceY, sourceWidth, sourceHeight, colours,
                       speculars, frame);
}

void grDrawSpriteRectDefault(int x, int y, int w, int h, CSprite* sprite, float sourceX, float sourceY,
                             float sourceWidth, float sourceHeight, int64_t frame) {
    if (sprite == nullptr) return;
    // These operations take colour and alpha from the texture, so the black vertex colour passed
    // below does not darken the sprite.
    const sDrawState state(sTextureOps{TextureOp::SelectArg1, TextureOp::SelectArg1, TextureOp::Disable},
                           kBlendAlpha);
    grDrawSpriteRect(state, x, y, w, h, sprite, sourceX, sourceY, sourceWidth, sourceHeight, 0xFF000000,
                     frame);
}

// Draws one frame as one quad per visible tile piece. A negative width or height mirrors the
// sprite within the same screen area, while the source size must be positive.
void grDrawSpriteRectEx(const sDrawState& state, float x, float y, float w, float h, CSprite* sprite,
                        float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                        const uint32_t colours[4], const uint32_t speculars[4], int64_t frame) {
    sRendererState& s = grState();
    // Zero sizes have to stop here: the source size is a divisor in ForEachTilePiece, and the
    // screen size is one in PieceColours.
    if (!s.CanDraw() || sprite == nullptr || w == 0 || h == 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    auto* base = dynamic_cast<CBaseSprite*>(sprite);
    if (base == nullptr) return;
    // The fit test below reads the frame size, so the sprite has to be loaded before it.
    base->EnsureLoaded();
    // A source that reaches outside the frame is reported and nothing is drawn. It is not cropped.
    if (!SourceFits(*base, sourceX, sourceY, sourceWidth, sourceHeight)) {
        gerrPrintf("Source rectangle does not fit sprite %s! (%d %d %d %d) against (0.0, 0.0, %d %d)\n",
                   platform::NativePath(base->name).c_str(), static_cast<int>(sourceX),
                   static_cast<int>(sourceY), static_cast<int>(sourceX + sourceWidth),
                   static_cast<int>(sourceY + sourceHeight), base->frameWidth, base->frameHeight);
        return;
    }
    const sSpriteFrame* tiles = ResolveFrame(sprite, frame, &base);
    if (tiles == nullptr) return;
    ForEachTilePiece(*tiles, state, x, y, w, h, sourceX, sourceY, sourceWidth, sourceHeight,
                     [&](const sTilePiece& p) {
                         CBaseTexture* texture = p.tile->GetTexture();
                         // Dividing by the texture's size turns pixels into coordinates from 0 to
                         // 1: pixel 32 of a texture 128 wide becomes 0.25. Without a texture the
                         // divisor is 1.
                         const float tw = texture ? static_cast<float>(texture->GetWidth()) : 1.0f;
                         const float th = texture ? static_cast<float>(texture->GetHeight()) : 1.0f;
                         uint32_t c[4], sp[4];
                         PieceColours(colours, p, x, y, w, h, c);
                         PieceColours(speculars, p, x, y, w, h, sp);
                         sVertexArrayTemplate<sVertexXYZDST1> quad(4);
                         SetVertex(quad[0], p.x0, p.y0, c[0], sp[0], p.u0 / tw, p.v0 / th);
                         SetVertex(quad[1], p.x1, p.y0, c[1], sp[1], p.u1 / tw, p.v0 / th);
                         SetVertex(quad[2], p.x0, p.y1, c[2], sp[2], p.u0 / tw, p.v1 / th);
                         SetVertex(quad[3], p.x1, p.y1, c[3], sp[3], p.u1 / tw, p.v1 / th);
                         s.batcher->Render(quad, kPrimitiveQuads, 1, state, texture, nullptr);
                     });
}

// Draws a frame onto four free corners, given around the edge from the top-left: top-right,
// bottom-right, bottom-left. Each tile starts with the full quad and has the sides that reach
// beyond the tile pulled in. The texture points must form an upright rectangle with point 0 at the
// smallest and point 2 at the largest coordinates, as the overlap test relies on it.
void grDrawSpriteQuad(const sDrawState& state, const sFloatPoint corners[4], CSprite* sprite,
                      const sFloatPoint texturePoints[4], const uint32_t colours[4],
                      const uint32_t speculars[4], int64_t frame) {
    sRendererState& s = grState();
    if (!s.CanDraw() || sprite == nullptr) return;
    CBaseSprite* base = nullptr;
    const sSpriteFrame* tiles = ResolveFrame(sprite, frame, &base);
    if (tiles == nullptr) return;
    for (const sSpriteTile& tile : *tiles) {
        if (!Shows(tile, state)) continue;
        const float scale = tile.GetTexture() ? tile.GetTexture()->GetScale() : 1.0f;
        const float tileWidth = static_cast<float>(tile.right - tile.left);
        const float tileHeight = static_cast<float>(tile.bottom - tile.top);
        float u[4], v[4];
        for (int i = 0; i < 4; ++i) {
            // Brings the texture points into the tile's own pixels: at scale 1, a point at 70
            // becomes 6 for a tile placed at 64.
            u[i] = texturePoints[i].x * scale - tile.x;
            v[i] = texturePoints[i].y * scale - tile.y;
        }
        // Skips tiles that the texture rectangle misses. Corners 0 and 2 are enough because they
        // hold its extremes.
        if (u[2] <= 0 || v[2] <= 0 || u[0] >= tileWidth || v[0] >= tileHeight) continue;
        sFloatPoint p[4] = {corners[0], corners[1], corners[2], corners[3]};
        uint32_t c[4] = {colours[0], colours[1], colours[2], colours[3]};
        uint32_t sp[4] = {speculars[0], speculars[1], speculars[2], speculars[3]};
        // Moves corner a along the edge towards b by the fraction.
        const auto move = [&](int a, int b, float fraction) {
            p[a].x += (p[b].x - p[a].x) * fraction;
            p[a].y += (p[b].y - p[a].y) * fraction;
            c[a] = Towards(c[a], c[b], fraction);
            sp[a] = Towards(sp[a], sp[b], fraction);
        };
        // A side is moved only when both of its corners lie outside. With u running from -16 to
        // 48, the left corners move by 16 / 64 = 0.25 of the way to the right, and colours move
        // with them. The coordinates are set to 0 only after both moves, which still need the old
        // values.
        if (u[0] < 0 && u[3] < 0) {
            move(0, 1, -u[0] / (u[1] - u[0]));
            move(3, 2, -u[3] / (u[2] - u[3]));
            u[0] = u[3] = 0;
        }
        // The left corners may have moved already, but their positions and coordinates changed
        // together, so the fraction still holds. With u from 0 to 96 and a tile 64 wide, the right
        // corners move back by 32 / 96, a third.
        if (u[1] > tileWidth && u[2] > tileWidth) {
            move(1, 0, (u[1] - tileWidth) / (u[1] - u[0]));
            move(2, 3, (u[2] - tileWidth) / (u[2] - u[3]));
            u[1] = u[2] = tileWidth;
        }
        // The vertical cuts work in the same way on the corners left by the horizontal ones.
        if (v[0] < 0 && v[1] < 0) {
            move(0, 3, -v[0] / (v[3] - v[0]));
            move(1, 2, -v[1] / (v[2] - v[1]));
            v[0] = v[1] = 0;
        }
        if (v[2] > tileHeight && v[3] > tileHeight) {
            move(2, 1, (v[2] - tileHeight) / (v[2] - v[1]));
            move(3, 0, (v[3] - tileHeight) / (v[3] - v[0]));
            v[2] = v[3] = tileHeight;
        }
        CBaseTexture* texture = tile.GetTexture();
        const float tw = texture ? static_cast<float>(texture->GetWidth()) : 1.0f;
        const float th = texture ? static_cast<float>(texture->GetHeight()) : 1.0f;
        for (int i = 0; i < 4; ++i) {
            // Mirroring has to wait until the cuts are done, because they compare against the tile
            // as it appears in the frame. In a mirrored tile 64 wide, 0 becomes 64 and 48 becomes
            // 16.
            if (tile.mirrorX) u[i] = tileWidth - u[i];
            if (tile.mirrorY) v[i] = tileHeight - v[i];
            // With the offset cleared, the next two lines give every corner the tile's top-left
            // position in the texture.
            if (tile.flags & sSpriteTile::kSingleTexel) u[i] = v[i] = 0;
            u[i] = (u[i] + tile.left) / tw;
            v[i] = (v[i] + tile.top) / th;
        }
        sVertexArrayTemplate<sVertexXYZDST1> quad(4);
        // The corners run around the edge but the quad wants them row by row, so the bottom-left
        // corner, 3, comes before the bottom-right one, 2.
        const int order[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4; ++i) {
            const int k = order[i];
            SetVertex(quad[i], p[k].x, p[k].y, c[k], sp[k], u[k], v[k]);
        }
        s.batcher->Render(quad, kPrimitiveQuads, 1, state, texture, nullptr);
    }
}

// Draws caller-supplied triangles with the sprite's texture, as a list when there are indices and
// as a single strip otherwise. Positions and texture coordinates are pairs of floats per vertex,
// and the coordinates are used as given, without the tile's offset or scale.
void grDrawSpriteMesh(const sDrawState& state, CSprite* sprite, int vertexCount, const float* positions,
                      const uint32_t* colours, const float* textureCoordinates, int triangleCount,
                      const uint16_t* indices) {
    sRendererState& s = grState();
    if (!s.CanDraw() || sprite == nullptr || vertexCount <= 0 || !positions || !colours ||
        !textureCoordinates)
        return;
    auto* base = dynamic_cast<CBaseSprite*>(sprite);
    if (base == nullptr) return;
    base->EnsureLoaded();
    // The mesh is drawn with one texture, so only a sprite whose first frame is a single tile
    // qualifies.
    if (base->frames.empty() || base->frames[0].size() != 1) return;
    CBaseTexture* texture = base->frames[0][0].GetTexture();
    if (indices) {
        if (triangleCount <= 0 || triangleCount > kMeshMaxIndexedTriangles) return;
        // All indices are checked before a vertex is built, because each one is used to read the
        // caller's arrays. One bad index drops the whole mesh.
        for (int i = 0; i < 3 * triangleCount; ++i) {
            if (indices[i] >= vertexCount) {
                gerrPrintf("grDrawSpriteMesh: index %d of %d vertices is out of range", indices[i],
                           vertexCount);
                return;
            }
        }
        // The indices are resolved into separate vertices, so shared corners are copied: 0, 1, 2,
        // 2, 1, 3 becomes six vertices for two triangles.
        sVertexArrayTemplate<sVertexXYZDST2> triangles(3 * triangleCount);
        for (int i = 0; i < 3 * triangleCount; ++i) {
            const int k = indices[i];
            SetVertex(triangles[i], positions[2 * k], positions[2 * k + 1], colours[k], 0,
                      textureCoordinates[2 * k], textureCoordinates[2 * k + 1]);
            // SetVertex leaves the second pair unset. No second texture is passed, so zeros will
            // do.
            triangles[i].u2 = triangles[i].v2 = 0.0f;
        }
        grRenderVertexArray(triangles, static_cast<int>(Primitive::TriangleList), triangleCount, state,
                            texture, nullptr);
        return;
    }
    // Without indices the triangle count is only held against its limit. The number drawn follows
    // from the vertices.
    if (triangleCount > kMeshMaxStripTriangles || vertexCount > kMeshMaxStripVertices || vertexCount < 3)
        return;
    sVertexArrayTemplate<sVertexXYZDST1> strip(vertexCount);
    for (int k = 0; k < vertexCount; ++k) {
        SetVertex(strip[k], positions[2 * k], positions[2 * k + 1], colours[k], 0, textureCoordinates[2 * k],
                  textureCoordinates[2 * k + 1]);
    }
    // Each vertex after the first two adds a triangle, so 6 vertices make 4.
    s.batcher->Render(strip, static_cast<int>(Primitive::TriangleStrip), vertexCount - 2, state, texture,
                      nullptr);
    s.batcher->Flush();
}

// Draws a sprite rectangle with a second texture laid over the source rectangle as a whole, from
// s0, t0 across ds, dt. The first sprite is cut into tiles as in grDrawSpriteRectEx, and each
// piece gets its matching share of the second texture, so the overlay runs on across tile borders.
void grDrawDualTextureRect(const sDrawState& state, int x, int y, int w, int h, CSprite* sprite,
                           float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                           CSprite* sprite2, float s0, float t0, float ds, float dt,
                           const uint32_t colours[4], const uint32_t speculars[4], int64_t frame) {
    sRendererState& s = grState();
    if (!s.CanDraw() || !sprite || !sprite2 || w == 0 || h == 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    CBaseSprite* base = nullptr;
    const sSpriteFrame* tiles = ResolveFrame(sprite, frame, &base);
    // ResolveFrame has loaded the sprite by now, so its frame size can be tested. Unlike in
    // grDrawSpriteRectEx, a source that does not fit is dropped without a message.
    if (tiles == nullptr || !SourceFits(*base, sourceX, sourceY, sourceWidth, sourceHeight)) return;
    CBaseSprite* second = nullptr;
    const sSpriteFrame* secondTiles = ResolveFrame(sprite2, 0, &second);
    if (secondTiles == nullptr || second->frames[0].empty()) return;
    // The second sprite supplies just the texture of the first tile of its first frame, whatever
    // time is asked for.
    CBaseTexture* texture2 = second->frames[0][0].GetTexture();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    ForEachTilePiece(
        *tiles, state, fx, fy, fw, fh, sourceX, sourceY, sourceWidth, sourceHeight, [&](const sTilePiece& p) {
            CBaseTexture* texture = p.tile->GetTexture();
            const float tw = texture ? static_cast<float>(texture->GetWidth()) : 1.0f;
            const float th = texture ? static_cast<float>(texture->GetHeight()) : 1.0f;
            const float k = p.scale;
            // The position in the frame is in texture pixels, so the source is scaled by k to
            // match. With a source from 0 to 100, k = 2, s0 = 0 and ds = 1, position 50 gives 50 /
            // 200 = 0.25.
            const auto second_s = [&](float px) { return s0 + (px - sourceX * k) * ds / (sourceWidth * k); };
            const auto second_t = [&](float py) { return t0 + (py - sourceY * k) * dt / (sourceHeight * k); };
            uint32_t c[4], sp[4];
            PieceColours(colours, p, fx, fy, fw, fh, c);
            PieceColours(speculars, p, fx, fy, fw, fh, sp);
            sVertexArrayTemplate<sVertexXYZDST2> quad(4);
            const float xs[2] = {p.x0, p.x1}, ys[2] = {p.y0, p.y1};
            const float us[2] = {p.u0, p.u1}, vs[2] = {p.v0, p.v1};
            const float frameXs[2] = {p.frameX0, p.frameX1}, frameYs[2] = {p.frameY0, p.frameY1};
            for (int i = 0; i < 4; ++i) {
                // The low bit of i picks left or right and the next one top or bottom: i = 2 is
                // the bottom-left corner.
                const int ix = i & 1, iy = i >> 1;
                SetVertex(quad[i], xs[ix], ys[iy], c[i], sp[i], us[ix] / tw, vs[iy] / th);
                // The frame positions were swapped for a negative width or height, so the second
                // texture is mirrored with the sprite. A tile's own mirroring does not touch them.
                quad[i].u2 = second_s(frameXs[ix]);
                quad[i].v2 = second_t(frameYs[iy]);
            }
            s.batcher->Render(quad, kPrimitiveQuads, 1, state, texture, texture2);
        });
}
