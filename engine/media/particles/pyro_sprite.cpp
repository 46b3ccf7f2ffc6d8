/*
 * Puts a bitmap into the first particle atlas that has room, makes a new atlas when none has, and
 * uploads the kept pixels to the tile found.
 */
#include "engine/media/particles/pyro_sprite.h"

#include "engine/core/log/log.h"
#include "engine/media/particles/pyro_bitmap_texture.h"
#include "engine/media/render/backend.h"

namespace {

constexpr int kBorder = 1;

}  // namespace

CPyroSprite::CPyroSprite(const uint8_t* pixels, int width, int height)
    : pixels_(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4),
      width_(width),
      height_(height) {}

void CPyroSprite::Load(int parameter) {
    if (loaded) return;
    loadParameter = parameter;
    // The frame and the loaded flag are set before a place is sought. A bitmap that finds none
    // therefore counts as loaded with an empty frame, and further calls return at once.
    frames.assign(1, sSpriteFrame{});
    loaded = true;
    const auto place = [&](CPyroBitmapTexture* atlas) {
        return atlas != nullptr &&
               atlas->PlaceTile(0, -1, this, 0, 0, width_, height_, kBorder, kBorder, true);
    };
    CPyroBitmapTexture* target = nullptr;
    for (CPyroBitmapTexture* atlas : gPyroTextureList) {
        if (place(atlas)) {
            target = atlas;
            break;
        }
    }
    if (target == nullptr) {
        // The border lies on both sides: an atlas of 1024 takes a bitmap of at most 1022.
        const int size = grGetAtlasSize();
        // With its border the bitmap must fit an empty atlas.
        if (width_ + 2 * kBorder > size || height_ + 2 * kBorder > size) {
            logPrintf("Pyro texture size exceeds maximum size (%dx%d) vs (%dx%d)", width_, height_, size,
                      size);
            return;
        }
        target = CPyroBitmapTexture::Create(size);
        if (!place(target)) return;
    }
    grUploadToAtlasTile(target, frames[0][0], pixels_.data());
}
