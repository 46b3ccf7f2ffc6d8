// The level's picture, its animated layers and the debug view of the ground codes.
#include <iterator>

#include "engine/media/render/renderer.h"
#include "src/grid/grid.h"

namespace Game {

namespace {

constexpr float kFieldWidth = 1024.0f, kFieldHeight = 768.0f;
constexpr int kCellPixels = 16;

// By ground code; 2 and 3 share a colour, codes outside 0..5 show none.
constexpr uint32_t kCodeColours[] = {0x78FF0000, 0x7800FF00, 0xDC0000FF, 0xDCFF00FF, 0xDC22B14C};
constexpr uint32_t kLineColour = 0x32FFFFFF;

}  // namespace

void Grid::OnLoaded() {
    SpriteActor::OnLoaded();
    layers_.Build(SpriteId);
    BuildPathMap();
}

void Grid::Update(float dt) {
    SpriteActor::Update(dt);
    layers_.Update(dt);
}

Deku2D::Vector2 Grid::GetPictureSize() const {
    if (!sprite_.IsValid()) return {0.0f, 0.0f};
    const Engine::Frame& frame = sprite_.GetCurrentFrame();
    return {frame.Width, frame.Height};
}

// Centres the picture across the 1024 by 768 field and sets its bottom edge on the field's. A
// picture of 1100 by 800 gives (-38, -32), so the excess hangs over left, right and top.
Deku2D::Vector2 Grid::GetPictureOffset() const {
    if (!sprite_.IsValid()) return {0.0f, 0.0f};
    const Deku2D::Vector2 size = GetPictureSize();
    return {(kFieldWidth - size.x) / 2, kFieldHeight - size.y};
}

void Grid::Draw() {
    const Deku2D::Vector2 at = renderState_.Position;
    const Deku2D::Vector2 offset = GetPictureOffset();
    if (sprite_.IsValid())
        sprite_.Draw({at.x + offset.x, at.y + offset.y}, renderState_.Scale, renderState_.Color,
                     renderState_.BlendMode);
    // The layers follow the picture's offset, cut to whole pixels, and cover it. The cell codes
    // come last and start from the unshifted position, because cells are laid out from the field's
    // corner and not the picture's.
    layers_.Draw(static_cast<int>(at.x + offset.x), static_cast<int>(at.y + offset.y));
    if (GridVisible) DrawCellCodes(at);
}

void Grid::DrawCellCodes(const Deku2D::Vector2& at) const {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int code = cells_.At(c, r);
            // Closes the gap left by the shared colour: codes 3, 4 and 5 become 2, 3 and 4, while
            // 6 becomes 5 and falls outside the table.
            const int index = code > 2 ? code - 1 : code;
            if (code < 0 || index >= static_cast<int>(std::size(kCodeColours))) continue;
            // Grid index 1 is the field's first cell, hence the step back by one cell: column 1
            // spans x to x + 16, and border column 0 lies left of the field.
            grFillRect(x + kCellPixels * c - kCellPixels, y + kCellPixels * r - kCellPixels,
                       x + kCellPixels * c, y + kCellPixels * r, kCodeColours[index]);
        }
    }
    for (int i = 0; i < kColumns - 2; ++i)
        grDrawLine(x + kCellPixels * i, y, x + kCellPixels * i, y + static_cast<int>(kFieldHeight),
                   kLineColour);
    for (int i = 0; i < kRows - 2; ++i)
        grDrawLine(x, y + kCellPixels * i, x + static_cast<int>(kFieldWidth), y + kCellPixels * i,
                   kLineColour);
}

}  // namespace Game
