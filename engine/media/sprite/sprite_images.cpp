// Sprites from image files: a texture of the whole image when the device allows one, else
// the image cut into tiles packed into shared atlas textures.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "engine/media/image/file_image.h"
#include "engine/media/render/backend.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/atlas_texture.h"
#include "engine/media/texture/texture_pot.h"
#include "engine/media/texture/texture_registry.h"
#include "engine/media/texture/texture_transfer.h"
#include "engine/platform/system/native_path.h"

namespace {

constexpr int kAtlasBorder = 1;

int16_t Logical(int pixels, int scale) {
    return static_cast<int16_t>(std::lround(static_cast<double>(pixels) / scale));
}

// The folder part of a sprite's name: pictures of one folder (the level's objects, the HUD, the
// weather) are drawn together, so each folder keeps to atlas pages of its own.
std::string PackingGroupOf(const std::string& name) {
    const size_t end = name.find_last_of("\\/");
    return end == std::string::npos ? std::string() : name.substr(0, end);
}

// An atlas texture of the format, scale and packing group with room for the piece, or a new one.
CSoftwareAtlasTexture* AtlasWithRoom(CBaseSprite& sprite, const sTextureFormat& format, float scale, int x1,
                                     int y1, int x2, int y2) {
    const std::string group = PackingGroupOf(sprite.name);
    for (CBaseTexture* texture : grGetRegisteredTextures()) {
        auto* atlas = dynamic_cast<CSoftwareAtlasTexture*>(texture);
        if (!atlas || atlas->GetFormat().format != format.format || atlas->GetScale() != scale ||
            !atlas->GetSlotMap().HasCells() || atlas->GetPackingGroup() != group) {
            continue;
        }
        if (atlas->PlaceTile(0, -1, &sprite, x1, y1, x2, y2, kAtlasBorder, kAtlasBorder, true)) return atlas;
    }
    const int size = grGetAtlasSize();
    CSoftwareAtlasTexture* atlas = grCreateAtlasTexture(size, size, format, scale);
    if (!atlas) return nullptr;
    atlas->GetSlotMap().Allocate(size);
    atlas->SetPackingGroup(group);
    return atlas->PlaceTile(0, -1, &sprite, x1, y1, x2, y2, kAtlasBorder, kAtlasBorder, true) ? atlas
                                                                                              : nullptr;
}

// Cuts the image rectangle into pieces that fit an atlas texture and places each.
void PlaceImage(CBaseSprite& sprite, const sTextureFormat& format, float scale, int width, int height) {
    const int size = grGetAtlasSize();
    const int usable = size - 2 * kAtlasBorder;
    for (int y = 0; y < height; y += usable) {
        for (int x = 0; x < width; x += usable) {
            const int pieceWidth = std::min(usable, width - x), pieceHeight = std::min(usable, height - y);
            if (pieceWidth == usable && pieceHeight == usable) {
                // A full piece fills a texture of its own, without a cell map.
                CSoftwareAtlasTexture* atlas = grCreateAtlasTexture(size, size, format, scale);
                if (atlas)
                    atlas->PlaceTile(0, -1, &sprite, x, y, x + usable, y + usable, kAtlasBorder, kAtlasBorder,
                                     true);
                continue;
            }
            AtlasWithRoom(sprite, format, scale, x, y, x + pieceWidth, y + pieceHeight);
        }
    }
}

// Whether every pixel of the written rectangle has alpha 0 (never for a format without alpha).
bool WhollyClear(const uint8_t* bits, int pitch, int width, int height, const sTextureFormat& format) {
    if (format.alphaBits == 0 || (format.bytesPerPixel != 2 && format.bytesPerPixel != 4)) return false;
    const uint32_t mask = ((1u << format.alphaBits) - 1u) << format.alphaShift;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bits + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * format.bytesPerPixel, static_cast<size_t>(format.bytesPerPixel));
            if (pixel & mask) return false;
        }
    }
    return true;
}

// The tile's pixels and its border, the border taken from the image's neighbouring pixels
// (the tile's own edge at the image's edge), and whether they are all transparent. Only the
// tile's rectangle is locked: it is written whole, so nothing is read back, and the rest of the
// page stays as it is on the device.
void CopyTile(sSpriteTile& tile, sImageSource& source) {
    CBaseTexture* texture = tile.GetTexture();
    if (!texture || !texture->GetSurface()) return;
    const cFileImage* image = source.GetImage(0);
    const int imageWidth = std::abs(image->GetWidth()), imageHeight = std::abs(image->GetHeight());
    const int width = tile.right - tile.left, height = tile.bottom - tile.top;
    const platform::gpu::Rect area{tile.left - tile.borderX, tile.top - tile.borderY,
                                   width + 2 * tile.borderX, height + 2 * tile.borderY};
    const sTextureFormat& format = texture->GetFormat();
    int pitch = 0;
    void* bits = grLockTextureRect(texture->GetSurface(), 0, area, &pitch, platform::gpu::Lock::Discard);
    if (!bits) return;
    // Copies an image rectangle (clamped source coordinates) to a page position.
    const auto copy = [&](int x, int y, int copyWidth, int copyHeight, int pageX, int pageY) {
        grBlitImageToTexture(format, source.GetImage(0), source.GetAlpha(0), x, y, copyWidth, copyHeight, 0,
                             bits, pageX - area.x, pageY - area.y, pitch);
    };
    const auto column = [&](int dx) { return std::clamp(tile.x + dx, 0, imageWidth - 1); };
    const auto row = [&](int dy) { return std::clamp(tile.y + dy, 0, imageHeight - 1); };
    copy(tile.x, tile.y, width, height, tile.left, tile.top);
    for (int d = 1; d <= tile.borderX; ++d) {
        copy(column(-d), tile.y, 1, height, tile.left - d, tile.top);
        copy(column(width - 1 + d), tile.y, 1, height, tile.right - 1 + d, tile.top);
    }
    for (int d = 1; d <= tile.borderY; ++d) {
        copy(tile.x, row(-d), width, 1, tile.left, tile.top - d);
        copy(tile.x, row(height - 1 + d), width, 1, tile.left, tile.bottom - 1 + d);
        for (int e = 1; e <= tile.borderX; ++e) {
            copy(column(-e), row(-d), 1, 1, tile.left - e, tile.top - d);
            copy(column(width - 1 + e), row(-d), 1, 1, tile.right - 1 + e, tile.top - d);
            copy(column(-e), row(height - 1 + d), 1, 1, tile.left - e, tile.bottom - 1 + d);
            copy(column(width - 1 + e), row(height - 1 + d), 1, 1, tile.right - 1 + e, tile.bottom - 1 + d);
        }
    }
    if (WhollyClear(static_cast<const uint8_t*>(bits), pitch, area.width, area.height, format))
        tile.flags |= sSpriteTile::kClear;
    grUnlockTextureLevel(texture->GetSurface(), 0);
    texture->MarkResident();
}

}  // namespace

bool CBaseSprite::LoadFromImages(const std::string& imagePath, const std::string& alphaPath) {
    sImageSource source(imagePath, alphaPath);
    const bool lowQuality = GetLoadParam() > 0;
    frames.clear();
    if (CTexturePOT* texture = grLoadTexturePOT(source, lowQuality, false)) {
        frameWidth = sourceWidth = Logical(texture->GetWidth(), source.scale);
        frameHeight = sourceHeight = Logical(texture->GetHeight(), source.scale);
        sSpriteTile tile;
        tile.right = static_cast<uint16_t>(texture->GetWidth());
        tile.bottom = static_cast<uint16_t>(texture->GetHeight());
        tile.SetTexture(texture);
        frames.push_back({tile});
    } else if (!source.LoadParts()) {
        // A file that is empty or does not decode has been reported as such.
        if (source.failure == sImageSource::eFailure::None) {
            const std::string shownName = platform::NativePath(name);
            logPrintf("Sprite file was not found: %s", shownName.c_str());
            appShowMessageBox(shownName.c_str(), "Sprite file was not found", 0);
        }
        return false;
    } else {
        cFileImage* image = source.GetImage(0);
        const int width = std::abs(image->GetWidth()), height = std::abs(image->GetHeight());
        frameWidth = sourceWidth = Logical(width, source.scale);
        frameHeight = sourceHeight = Logical(height, source.scale);
        const bool alpha = source.GetAlpha(0) != nullptr || image->GetBitsPerPixel() == 32 ||
                           image->HasColorKey() || image->HasFlags(kImageTransparency);
        const sTextureFormat& format =
            grPickTextureFormat(image->GetBitsPerPixel(), alpha, false, lowQuality);
        frames.emplace_back();
        PlaceImage(*this, format, static_cast<float>(source.scale), width, height);
        if (image->GetBitsPerPixel() >= 24 && format.bytesPerPixel == 2)
            image->Dither(format.redBits, format.greenBits, format.blueBits);
        for (sSpriteTile& tile : frames[0]) CopyTile(tile, source);
    }
    ApplyAnimation(gDefaultAnimationName, 1000, 1);
    return true;
}
