/*
 * Creates the particle atlas textures and keeps a list of them that does not own them; each
 * texture takes itself out on destruction.
 */
#include "engine/media/particles/pyro_bitmap_texture.h"

#include <algorithm>

#include "engine/media/render/backend.h"

std::vector<CPyroBitmapTexture*> gPyroTextureList;

CPyroBitmapTexture* CPyroBitmapTexture::Create(int size) {
    auto* texture = static_cast<CPyroBitmapTexture*>(grCreateAtlasTextureSurface(
        new CPyroBitmapTexture(size, size, grPickTextureFormat(24, true, false, false), 1.0f)));
    if (texture == nullptr) return nullptr;
    texture->GetSlotMap().Allocate(size);
    gPyroTextureList.push_back(texture);
    return texture;
}

// Removing keeps the order of the others and does nothing for a texture that was not listed.
CPyroBitmapTexture::~CPyroBitmapTexture() {
    gPyroTextureList.erase(std::remove(gPyroTextureList.begin(), gPyroTextureList.end(), this),
                           gPyroTextureList.end());
}
