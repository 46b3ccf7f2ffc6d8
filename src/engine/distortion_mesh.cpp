/*
 * Keeps a grid of vertices in three parallel arrays (position, texture coordinate, colour) and
 * draws each cell between them as one quad. RebuildMesh lays the grid out evenly over the sprite's
 * current frame; code then changes single vertices through GetVertex. Draw rebuilds when the
 * sprite has moved to another frame, which discards those changes and ends the life of pointers
 * taken earlier.
 */
#include "src/engine/distortion_mesh.h"

#include "engine/core/log/crash_report.h"
#include "engine/media/render/renderer.h"

namespace Engine {

MFLECT_DEFINE_STATIC_TYPE_INFO(DistortionMesh, "DistortionMesh")

DistortionMesh::DistortionMesh() {
    RebuildMesh();
}

DistortionMesh::~DistortionMesh() = default;

void DistortionMesh::OnLoaded() {
    SpriteActor::OnLoaded();
    RebuildMesh();
}

void DistortionMesh::SetGridSize(int columns, int rows) {
    // Two vertices per axis are the minimum: RebuildMesh divides by columns_ - 1 and rows_ - 1.
    QZ_ASSERT(columns >= 2 && rows >= 2);
    columns_ = columns;
    rows_ = rows;
    RebuildMesh();
}

void DistortionMesh::RebuildMesh() {
    const size_t count = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    vertices_.assign(count, Deku2D::Vector2{0.0f, 0.0f});
    texCoords_.assign(count, Deku2D::Vector2{0.0f, 0.0f});
    colors_.assign(count, Engine::Color());
    // Built for this frame: the first drawing must not undo what code moved since.
    lastFrameIndex_ = sprite_.GetFrameIndex();
    // Without a sprite the arrays still have their full size, so GetVertex works, but all
    // positions stay at zero.
    if (!sprite_.IsValid()) return;
    const Frame& frame = sprite_.GetCurrentFrame();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            // The first vertex gets 0 and the last exactly 1: with 3 columns on a frame 64 wide, x
            // becomes 0, 32 and 64.
            const float fx = static_cast<float>(c) / static_cast<float>(columns_ - 1);
            const float fy = static_cast<float>(r) / static_cast<float>(rows_ - 1);
            const size_t index = static_cast<size_t>(c + r * columns_);
            vertices_[index] = {fx * frame.Width, fy * frame.Height};
            texCoords_[index] = {frame.U + fx * frame.USize, frame.V + fy * frame.VSize};
        }
    }
}

DistortionMesh::VertexRef DistortionMesh::GetVertex(int column, int row) {
    // Vertices lie row after row: in a grid of 3 columns, column 2 of row 1 is index 5.
    const int index = column + row * columns_;
    const size_t at = static_cast<size_t>(index);
    if (index < 0 || at >= vertices_.size() || at >= texCoords_.size() || at >= colors_.size()) {
        appAssertionFailed(
            "index >= 0 && index < vertices_.size() && index < texCoords_.size() && "
            "index < colors_.size()",
            __FILE__, __LINE__);
    }
    return {&vertices_[at], &texCoords_[at], &colors_[at]};
}

void DistortionMesh::Draw() {
    if (!sprite_.IsValid()) appAssertionFailed("GetSprite().IsValid()", __FILE__, __LINE__);
    if (sprite_.GetFrameIndex() != lastFrameIndex_) {
        lastFrameIndex_ = sprite_.GetFrameIndex();
        RebuildMesh();
    }
    const sDrawState state = SpriteDrawState(renderState_.BlendMode);
    const TextureHandle& texture = sprite_.GetCurrentFrame().GetTexture();
    const float tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
    const Deku2D::Vector2 origin = renderState_.Position;
    const uint32_t speculars[4] = {0, 0, 0, 0};
    for (int r = 0; r + 1 < rows_; ++r) {
        for (int c = 0; c + 1 < columns_; ++c) {
            // Clockwise from the top left, so corners[2], the bottom right, is the highest index
            // of the cell and the only one the limit below has to test.
            const int corners[4] = {c + r * columns_, c + 1 + r * columns_, c + 1 + (r + 1) * columns_,
                                    c + (r + 1) * columns_};
            if (corners[2] >= kMaxVertices) return;
            sFloatPoint positions[4], texels[4];
            uint32_t colours[4];
            for (int i = 0; i < 4; ++i) {
                const size_t at = static_cast<size_t>(corners[i]);
                positions[i] = {origin.x + vertices_[at].x, origin.y + vertices_[at].y};
                // Texture coordinates are stored as fractions and scaled to texels only here.
                texels[i] = {texCoords_[at].x * tw, texCoords_[at].y * th};
                // Modulates a copy, so the world colour stays unchanged for the next corner. Alpha
                // 128 on both sides gives 128 * 128 / 255 = 64.
                colours[i] = Engine::Color(renderState_.Color).Modulate(colors_[at]).ToArgb();
            }
            grDrawSpriteQuad(state, positions, texture.Get(), texels, colours, speculars, 0);
        }
    }
}

}  // namespace Engine
