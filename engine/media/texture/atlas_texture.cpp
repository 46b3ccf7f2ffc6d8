/*
 * Shares one texture among many small images and writes their pixels into it. PlaceArea reserves
 * cells in the slot map and turns them into a rectangle inside its border; PlaceTile records that
 * rectangle in a sprite's tile and points the tile at this texture. Pixels travel separately: the
 * upload functions take a finished place, lock its bordered area and fill it. Placing therefore
 * comes before uploading, and the same place can be uploaded again without touching the slot map.
 */
#include "engine/media/texture/atlas_texture.h"

#include <cstring>

#include "engine/media/render/backend.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/texture_registry.h"
#include "engine/media/texture/texture_transfer.h"

CSoftwareAtlasTexture::CSoftwareAtlasTexture(int width, int height, const sTextureFormat& format, float scale)
    : CCachedTexture(width, height, format, scale) {}

int CSoftwareAtlasTexture::GetMemorySize() const {
    return width_ * height_ * format_.bytesPerPixel;
}

// The border counts towards the room needed but stays outside the returned rectangle. A 30 x 14
// tile with borders of 1 needs 32 x 16; found at (8, 0), it gets left 9, top 1, right 39, bottom
// 15. On failure the place is left unwritten.
bool CSoftwareAtlasTexture::PlaceArea(int width, int height, int borderX, int borderY, bool mark,
                                      sAtlasPlace* place) {
    const int neededWidth = width + 2 * borderX, neededHeight = height + 2 * borderY;
    int x = 0, y = 0;
    if (slots_.HasCells()) {
        if (!slots_.Find(neededWidth, neededHeight, &x, &y)) return false;
        // Without mark the cells stay free, so the next search may return the same spot.
        if (mark) slots_.Mark(x, y, x + neededWidth, y + neededHeight);
    }
    place->borderX = borderX;
    place->borderY = borderY;
    place->left = x + borderX;
    place->top = y + borderY;
    place->right = x + neededWidth - borderX;
    place->bottom = y + neededHeight - borderY;
    return true;
}

bool CSoftwareAtlasTexture::PlaceTile(int frameIndex, int tileIndex, CBaseSprite* sprite, int x1, int y1,
                                      int x2, int y2, int borderX, int borderY, bool mark) {
    // Checked before PlaceArea, so that a bad frame index cannot occupy cells that no tile would
    // use.
    if (!sprite || frameIndex < 0 || static_cast<size_t>(frameIndex) >= sprite->frames.size()) return false;
    sAtlasPlace place;
    if (!PlaceArea(x2 - x1, y2 - y1, borderX, borderY, mark, &place)) return false;
    sSpriteFrame& frame = sprite->frames[static_cast<size_t>(frameIndex)];
    // In a frame of two tiles, index -1 or 5 appends a tile and becomes 2.
    if (tileIndex < 0 || static_cast<size_t>(tileIndex) >= frame.size()) {
        frame.emplace_back();
        tileIndex = static_cast<int>(frame.size()) - 1;
    }
    // The reference is taken after the append, which may move the frame's tiles. The tile's x and
    // y are its position within the frame, while left to bottom are atlas pixels.
    sSpriteTile& tile = frame[static_cast<size_t>(tileIndex)];
    tile.x = static_cast<int16_t>(x1);
    tile.y = static_cast<int16_t>(y1);
    tile.borderX = static_cast<uint8_t>(borderX);
    tile.borderY = static_cast<uint8_t>(borderY);
    tile.left = static_cast<uint16_t>(place.left);
    tile.top = static_cast<uint16_t>(place.top);
    tile.right = static_cast<uint16_t>(place.right);
    tile.bottom = static_cast<uint16_t>(place.bottom);
    tile.SetTexture(this);
    return true;
}

// Takes ownership of the object: after a null result the caller's pointer is dead. Registration
// waits for the surface, so a refused texture is never in the registry.
CSoftwareAtlasTexture* grCreateAtlasTextureSurface(CSoftwareAtlasTexture* texture) {
    std::unique_ptr<platform::gpu::Texture> surface;
    if (!grCreateTexture(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1, surface) ||
        !surface) {
        delete texture;
        return nullptr;
    }
    grRegisterUnnamedTexture(texture);
    texture->SetSurface(std::move(surface), 0);
    return texture;
}

CSoftwareAtlasTexture* grCreateAtlasTexture(int width, int height, const sTextureFormat& format,
                                            float scale) {
    std::unique_ptr<platform::gpu::Texture> surface;
    // The surface is made before the object, so a refusal leaves nothing to delete or unregister.
    if (!grCreateTexture(width, height, format, 1, surface) || !surface) return nullptr;
    auto* texture = new CSoftwareAtlasTexture(width, height, format, scale);
    grRegisterUnnamedTexture(texture);
    texture->SetSurface(std::move(surface), 0);
    return texture;
}

void grUploadToAtlasPlace(CBaseTexture* texture, const sAtlasPlace& place, const uint8_t* pixels) {
    platform::gpu::Texture* surface = texture ? texture->GetSurface() : nullptr;
    const int w = place.right - place.left, h = place.bottom - place.top;
    const int bx = place.borderX, by = place.borderY;
    if (surface == nullptr || pixels == nullptr || w <= 0 || h <= 0) return;
    // The tile and its border must lie inside the texture.
    if (place.left - bx < 0 || place.top - by < 0 || place.right + bx > texture->GetWidth() ||
        place.bottom + by > texture->GetHeight()) {
        return;
    }
    // The tile and its border are written whole: only their rectangle is locked, reading nothing back.
    const platform::gpu::Rect area{place.left - bx, place.top - by, w + 2 * bx, h + 2 * by};
    int pitch = 0;
    auto* bits =
        static_cast<uint8_t*>(grLockTextureRect(surface, 0, area, &pitch, platform::gpu::Lock::Discard));
    if (bits == nullptr) return;
    const sTextureFormat& format = texture->GetFormat();
    const int bpp = format.bytesPerPixel;
    // Takes texture coordinates, but the locked bits start at the area's corner, hence the
    // subtraction: with left 9 and a border of 1, area.x is 8 and column 9 lies one pixel in.
    // Source pixels are 4 bytes each, without row padding.
    auto put = [&](int x, int y, int sourceX, int sourceY) {
        const uint32_t value =
            grPackColour(format, pixels + (static_cast<size_t>(sourceY) * w + sourceX) * 4);
        uint8_t* out = bits + static_cast<size_t>(y - area.y) * pitch + static_cast<size_t>(x - area.x) * bpp;
        // Lowest byte first: a 16-bit value 0xF81F is stored as 0x1F, 0xF8.
        for (int i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
    };
    const int left = place.left, top = place.top;
    // The lock discards the old contents, so these loops and the one below must together cover the
    // whole area. For 30 x 14 with borders of 1 that is 4 corner, 28 side, 60 top and bottom and
    // 420 inner pixels: 512, or 32 x 16. With only one border non-zero, the corner loops write
    // nothing.
    if (bx != 0 || by != 0) {
        for (int dy = 1; dy <= by; ++dy) {
            for (int dx = 1; dx <= bx; ++dx) {
                put(left - dx, top - dy, 0, 0);
                put(left + w - 1 + dx, top - dy, w - 1, 0);
                put(left - dx, top + h - 1 + dy, 0, h - 1);
                put(left + w - 1 + dx, top + h - 1 + dy, w - 1, h - 1);
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int dx = 1; dx <= bx; ++dx) {
                put(left - dx, top + y, 0, y);
                put(left + w - 1 + dx, top + y, w - 1, y);
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int dy = 1; dy <= by; ++dy) {
                put(left + x, top - dy, x, 0);
                put(left + x, top + h - 1 + dy, x, h - 1);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) put(left + x, top + y, x, y);
    }
    grUnlockTextureLevel(surface, 0);
}

// Only repacks the tile's fields; the bounds checks are those of grUploadToAtlasPlace.
void grUploadToAtlasTile(CBaseTexture* texture, const sSpriteTile& tile, const uint8_t* pixels) {
    sAtlasPlace place;
    place.left = tile.left, place.top = tile.top, place.right = tile.right, place.bottom = tile.bottom;
    place.borderX = tile.borderX, place.borderY = tile.borderY;
    grUploadToAtlasPlace(texture, place, pixels);
}
