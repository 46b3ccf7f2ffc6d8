/*
 * Keeps a fan of up to eight triangles around the sprite's centre. The constructor fixes colours
 * and indices, SetProgress places the vertices for the first frame's size, and Draw moves them to
 * the world position and submits them. SetSprite recomputes nothing, so SetProgress has to follow
 * it before the bar is drawn.
 */
#include "src/widgets/radial_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/media/render/renderer.h"

namespace Game {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

namespace TextureOp = platform::gpu::TextureOp;

constexpr sDrawState kBarState(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable},
                               kBlendAlpha);

}  // namespace

RadialBar::RadialBar() {
    colours_.fill(0xFFFFFFFF);
    for (int triangle = 0; triangle < kMaxTriangles; ++triangle) {
        // Triangle 0 is 0, 2, 1 and triangle 7 is 0, 9, 8: the centre and nine rim points, which
        // makes the ten vertices.
        indices_[3 * triangle] = 0;
        indices_[3 * triangle + 1] = static_cast<uint16_t>(triangle + 2);
        indices_[3 * triangle + 2] = static_cast<uint16_t>(triangle + 1);
    }
}

// The rim is the ellipse that fits the frame, and the texture is cut by the matching one, so the
// picture's corners stay outside the pie.
void RadialBar::SetRimVertex(int index, double angle, float halfWidth, float halfHeight) {
    const double c = std::cos(angle), s = std::sin(angle);
    vertices_[index] = {static_cast<float>(halfWidth * c), static_cast<float>(halfHeight * s)};
    texCoords_[index] = {static_cast<float>(0.5 + 0.5 * c), static_cast<float>(0.5 + 0.5 * s)};
}

void RadialBar::SetProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    // At 0.3 this is 1 + floor(2.4) = 3 triangles: rim points at 0, 45 and 90 degrees from the top
    // and the closing one at 108. At 1 the sum would be 9, so it is held to 8.
    triangleCount_ = std::min(1 + static_cast<int>(std::floor(kMaxTriangles * progress_)), kMaxTriangles);
    // A sprite without frames has no size to fill; the counts alone change.
    if (sprite_.GetFrameCount() == 0) return;
    const Engine::Frame frame = sprite_.GetFrame(0);
    const float halfWidth = frame.Width / 2, halfHeight = frame.Height / 2;
    vertices_[0] = {0.0f, 0.0f};
    texCoords_[0] = {0.5f, 0.5f};
    for (int i = 1; i <= triangleCount_; ++i)
        SetRimVertex(i, (i - 1) * 0.125 * kTwoPi - kHalfPi, halfWidth, halfHeight);
    SetRimVertex(triangleCount_ + 1, progress_ * kTwoPi - kHalfPi, halfWidth, halfHeight);
}

void RadialBar::Draw() {
    if (sprite_.GetFrameCount() == 0) return;
    const Engine::Frame frame = sprite_.GetFrame(0);
    float positions[2 * kVertexCount], texels[2 * kVertexCount];
    // All ten vertices are copied, but those beyond the current fan may be left from a fuller one;
    // triangleCount_ keeps them from being drawn.
    for (int i = 0; i < kVertexCount; ++i) {
        positions[2 * i] = vertices_[i].x + renderState_.Position.x;
        positions[2 * i + 1] = vertices_[i].y + renderState_.Position.y;
        texels[2 * i] = texCoords_[i].x;
        texels[2 * i + 1] = texCoords_[i].y;
    }
    grDrawSpriteMesh(kBarState, frame.GetTexture().Get(), kVertexCount, positions, colours_.data(), texels,
                     triangleCount_, indices_.data());
}

}  // namespace Game
