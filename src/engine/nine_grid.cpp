/*
 * Draws one frame of a vertical strip as nine quads, three by three. Draw works out four slice
 * lines per axis twice, in texels for the picture and in pixels for the screen, and pairs them by
 * index. SliceLines computes the screen lines for either border mode.
 */
#include "src/engine/nine_grid.h"

#include <cmath>

#include "engine/media/render/renderer.h"

namespace Engine {

namespace {

namespace TextureOp = platform::gpu::TextureOp;

constexpr sDrawState kNineGridState(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable},
                                    kBlendAlpha);

// The four slice lines along one axis, from the start at the frame's size.
void SliceLines(float lines[4], float start, float size, float scale, float firstCut, float secondCut,
                int borderMode) {
    // Here scale is a border width in pixels: start 10, size 100 and scale 5 give 5, 10, 110 and
    // 115.
    if (borderMode == NineGrid::kFrameOutside) {
        lines[0] = start - scale;
        lines[1] = start;
        lines[2] = start + size;
        lines[3] = start + size + scale;
        return;
    }
    // Here scale is a factor, and the outer slices keep their unscaled size. Start 10, size 100,
    // scale 2 and cuts 0.3 and 0.7 give 10, 40, 180 and 210: borders of 30 around a middle of 140.
    lines[0] = start;
    lines[1] = start + firstCut * size;
    lines[2] = start + scale * size - (1 - secondCut) * size;
    lines[3] = start + scale * size;
}

}  // namespace

MFLECT_DEFINE_STATIC_TYPE_INFO(NineGrid, "NineGrid")

void NineGrid::SetCuts(float left, float top, float right, float bottom) {
    leftCut_ = left;
    topCut_ = top;
    rightCut_ = right;
    bottomCut_ = bottom;
}

void NineGrid::Draw() {
    if (!sprite_.IsValid()) return;
    const Frame& frame = sprite_.GetCurrentFrame();
    const TextureHandle& texture = frame.GetTexture();
    const float tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
    const float frames = static_cast<float>(sprite_.GetFrameCount());
    const float top = static_cast<float>(SpriteFrame) * frame.Height / th;
    const float u[4] = {0.0f, leftCut_ * tw, rightCut_ * tw, tw};
    // The cuts are fractions of one frame, so they are divided by the frame count. For frame 1 of
    // 4 in a texture 256 high, cuts 0.3 and 0.7 give 64, 83.2, 108.8 and 128.
    const float v[4] = {top * th, (top + topCut_ / frames) * th, (top + bottomCut_ / frames) * th,
                        (top + 1 / frames) * th};
    float x[4], y[4];
    // The position is truncated to whole pixels before the lines are derived from it.
    SliceLines(x, std::trunc(renderState_.Position.x), frame.Width, Scale.x, leftCut_, rightCut_,
               borderMode_);
    SliceLines(y, std::trunc(renderState_.Position.y), frame.Height, Scale.y, topCut_, bottomCut_,
               borderMode_);
    const uint32_t argb = renderState_.Color.ToArgb();
    const uint32_t colours[4] = {argb, argb, argb, argb}, speculars[4] = {0, 0, 0, 0};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const sFloatPoint corners[4] = {
                {x[c], y[r]}, {x[c + 1], y[r]}, {x[c + 1], y[r + 1]}, {x[c], y[r + 1]}};
            const sFloatPoint texels[4] = {
                {u[c], v[r]}, {u[c + 1], v[r]}, {u[c + 1], v[r + 1]}, {u[c], v[r + 1]}};
            grDrawSpriteQuad(kNineGridState, corners, texture.Get(), texels, colours, speculars, 0);
        }
    }
}

}  // namespace Engine
