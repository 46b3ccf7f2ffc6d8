#pragma once
// Atlas textures: one texture whose area is shared out in 8 x 8 pixel cells among many small
// images, each kept with a border of replicated edge pixels so that bilinear sampling at a
// tile's edge never reads its neighbour.
#include <cstdint>
#include <string>

#include "engine/media/texture/cached_texture.h"
#include "engine/media/texture/texture_slot_map.h"

// A tile's place in an atlas: the rectangle in texture pixels and the border around it.
struct sAtlasPlace {
    int left = 0, top = 0, right = 0, bottom = 0;
    int borderX = 0, borderY = 0;
};

class CBaseSprite;
struct sSpriteTile;

class CSoftwareAtlasTexture : public CCachedTexture {
public:
    CSoftwareAtlasTexture(int width, int height, const sTextureFormat& format, float scale);

    bool IsAtlas() const override { return true; }
    int GetMemorySize() const override;

    // Finds room for a width x height tile with its borders (first fit over the cells; (0, 0)
    // without a cell map) and, with mark set, occupies the cells. False when there is no room.
    bool PlaceArea(int width, int height, int borderX, int borderY, bool mark, sAtlasPlace* place);

    // Places the frame rectangle (x1, y1) - (x2, y2) with its borders (PlaceArea) and makes the
    // sprite's tile (of frame frameIndex; a tile index outside the frame appends one) show it.
    bool PlaceTile(int frameIndex, int tileIndex, CBaseSprite* sprite, int x1, int y1, int x2, int y2,
                   int borderX, int borderY, bool mark);

    gTextureSlotMap& GetSlotMap() { return slots_; }

    // The pictures a page takes: sprite loading keeps the pictures of one folder to pages of
    // their own (empty for pages without a group).
    const std::string& GetPackingGroup() const { return packingGroup_; }
    void SetPackingGroup(const std::string& group) { packingGroup_ = group; }

private:
    gTextureSlotMap slots_;
    std::string packingGroup_;
};

// A one-level atlas texture, registered without a name; null when the device refuses it.
CSoftwareAtlasTexture* grCreateAtlasTexture(int width, int height, const sTextureFormat& format, float scale);
// The same for an atlas object built by a subclass: on refusal the object is deleted.
CSoftwareAtlasTexture* grCreateAtlasTextureSurface(CSoftwareAtlasTexture* texture);

// Writes place.right - place.left by place.bottom - place.top pixels (bytes red, green, blue,
// alpha, rows top to bottom) into level 0 at the place, and fills its border from the edge
// pixels: corners from the corner pixels, sides from the edge rows and columns.
void grUploadToAtlasPlace(CBaseTexture* texture, const sAtlasPlace& place, const uint8_t* pixels);

// The same for the tile's place (the particle bitmaps).
void grUploadToAtlasTile(CBaseTexture* texture, const sSpriteTile& tile, const uint8_t* pixels);
