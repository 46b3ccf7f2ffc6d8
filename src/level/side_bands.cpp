#include "src/level/side_bands.h"

#include <algorithm>
#include <array>

#include "src/grid/grid.h"
#include "src/shell/game_context.h"

namespace Game {

namespace {

struct Box {
    float left, top, right, bottom;

    bool Empty() const { return right <= left || bottom <= top; }
};

Box Overlap(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The parts of the area outside the hole: the rows above and below it, then the pieces left
// and right of it between them. Empty parts stay in the list.
std::array<Box, 4> Around(const Box& area, const Box& hole) {
    const Box inner = Overlap(area, hole);
    if (inner.Empty()) return {area, Box{}, Box{}, Box{}};
    return {Box{area.left, area.top, area.right, inner.top},
            Box{area.left, inner.bottom, area.right, area.bottom},
            Box{area.left, inner.top, inner.left, inner.bottom},
            Box{inner.right, inner.top, area.right, inner.bottom}};
}

}  // namespace

SideBands::SideBands(const Grid& grid) : grid_(grid) {
    SetSpriteId(grid.GetSpriteId());
}

void SideBands::Draw() {
    if (!sprite_.IsValid() || GetParent() == nullptr) return;
    const Engine::Frame& frame = sprite_.GetCurrentFrame();
    const Deku2D::Vector2 at = renderState_.Position, scale = renderState_.Scale;
    const Box own{at.x, at.y, at.x + frame.Width * scale.x, at.y + frame.Height * scale.y};
    const Box screen{0.0f, 0.0f, static_cast<float>(VirtualScreenWidth),
                     static_cast<float>(VirtualScreenHeight)};
    // The grid's picture where the grid draws it in this frame: it shares this actor's layer.
    Engine::RenderState gridState;
    grid_.ComputeWorldState(gridState, GetParent()->GetRenderState());
    Box covered{};
    if (grid_.IsVisible()) {
        const Deku2D::Vector2 offset = grid_.GetPictureOffset(), size = grid_.GetPictureSize();
        const float left = gridState.Position.x + offset.x, top = gridState.Position.y + offset.y;
        covered = {left, top, left + size.x * gridState.Scale.x, top + size.y * gridState.Scale.y};
    }
    for (const Box& part : Around(Overlap(own, screen), covered)) {
        if (part.Empty()) continue;
        // The same part of the frame's texture rectangle.
        Engine::Frame piece = frame;
        const float u = (part.left - own.left) / (own.right - own.left);
        const float v = (part.top - own.top) / (own.bottom - own.top);
        piece.U = frame.U + u * frame.USize;
        piece.V = frame.V + v * frame.VSize;
        piece.USize = frame.USize * (part.right - part.left) / (own.right - own.left);
        piece.VSize = frame.VSize * (part.bottom - part.top) / (own.bottom - own.top);
        piece.Width = (part.right - part.left) / scale.x;
        piece.Height = (part.bottom - part.top) / scale.y;
        piece.Draw({part.left, part.top}, scale, renderState_.Color, renderState_.BlendMode);
    }
}

}  // namespace Game
