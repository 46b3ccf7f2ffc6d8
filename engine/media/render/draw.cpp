// The model matrix stack and the untextured drawing primitives.
#include "engine/core/log/log.h"
#include "engine/media/render/renderer_state.h"

using namespace platform::gpu;
using QZEngine::Graph::kPrimitiveQuads;

namespace {

// Untextured vertices lie at depth 0 with no specular colour and with texture coordinates of 0.
sVertexXYZDST1 point(int x, int y, uint32_t colour) {
    return {static_cast<float>(x), static_cast<float>(y), 0.0f, colour, 0, 0.0f, 0.0f};
}

}  // namespace

// Replaces the model matrix for the draws that follow and keeps the one it replaces. Outside an
// open frame it changes nothing.
void grSetMatrix(const Matrix& matrix) {
    sRendererState& s = grState();
    if (!s.FrameOpen()) return;
    // Requests already queued were made under the old matrix, so they must go out before the
    // device gets the new one.
    grFlush();
    s.previousMatrix = s.matrix;
    s.matrix = matrix;
    grDeviceSetWorld(s.matrix);
}

void grSetIdentityMatrix() {
    grSetMatrix(sRendererState::Identity());
}

void grGetMatrix(Matrix& out) {
    out = grState().matrix;
}

// Saves a copy and leaves the current matrix in force. Each push is meant to be matched by one
// grPopMatrix.
void grPushMatrix() {
    grState().matrixStack.push_front(grState().matrix);
}

void grPopMatrix() {
    sRendererState& s = grState();
    if (s.matrixStack.empty()) {
        logPrintf("Error! Matrix stack underflow!");
        return;
    }
    // A copy is needed here, because a reference would dangle once the front entry is removed.
    const Matrix top = s.matrixStack.front();
    s.matrixStack.pop_front();
    grSetMatrix(top);
}

// The colour comes from the vertices alone. A top byte of 0xFF needs no blending, so 0xFF000000 is
// drawn with kBlendNone, while 0xB4000000 takes the alpha blend.
sDrawState grMakeFillState(uint32_t colour) {
    const bool opaque = (colour >> 24) == 0xFF;
    return sDrawState(opaque ? sTextureOps{TextureOp::SelectArg2, TextureOp::Disable, TextureOp::Disable}
                             : sTextureOps{TextureOp::SelectArg2, TextureOp::SelectArg2, TextureOp::Disable},
                      opaque ? kBlendNone : kBlendAlpha);
}

void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour) {
    sRendererState& s = grState();
    if (!s.CanDraw()) return;
    // The corners run row by row, top-left, top-right, bottom-left, bottom-right, and not around
    // the edge as in grDrawRect.
    sVertexArrayTemplate<sVertexXYZDST1> quad(4);
    quad[0] = point(x1, y1, colour);
    quad[1] = point(x2, y1, colour);
    quad[2] = point(x1, y2, colour);
    quad[3] = point(x2, y2, colour);
    s.batcher->Render(quad, kPrimitiveQuads, 1, grMakeFillState(colour), nullptr, nullptr);
}

void grDrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
    sRendererState& s = grState();
    if (!s.CanDraw()) return;
    sVertexArrayTemplate<sVertexXYZDST1> line(2);
    line[0] = point(x1, y1, colour);
    line[1] = point(x2, y2, colour);
    s.batcher->Render(line, static_cast<int>(Primitive::LineList), 1, grMakeFillState(colour), nullptr,
                      nullptr);
}

void grDrawRect(int x1, int y1, int x2, int y2, uint32_t colour) {
    sRendererState& s = grState();
    if (!s.CanDraw()) return;
    // Four connected lines need five points, the last repeating the first to close the outline.
    sVertexArrayTemplate<sVertexXYZDST1> outline(5);
    outline[0] = point(x1, y1, colour);
    outline[1] = point(x2, y1, colour);
    outline[2] = point(x2, y2, colour);
    outline[3] = point(x1, y2, colour);
    outline[4] = point(x1, y1, colour);
    s.batcher->Render(outline, static_cast<int>(Primitive::LineStrip), 4, grMakeFillState(colour), nullptr,
                      nullptr);
    // The strip is sent at once. Points of another outline appended to it would be joined to this
    // one by a stray line.
    s.batcher->Flush();
}

// Passes ready-made vertices on after checking only that drawing is possible. Indexed meshes from
// grDrawSpriteMesh take this path.
void grRenderVertexArray(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primitive,
                         int primitiveCount, const sDrawState& state, CBaseTexture* texture,
                         CBaseTexture* texture2) {
    sRendererState& s = grState();
    if (!s.CanDraw()) return;
    s.batcher->Render(vertices, primitive, primitiveCount, state, texture, texture2);
}
