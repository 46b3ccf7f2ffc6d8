#pragma once
// The atlas textures reserved for particle bitmaps. Their pixels exist nowhere else on the
// device side (after a restart the bitmaps' copies are placed again), so the texture cache
// never drops them.
#include <vector>

#include "engine/media/texture/atlas_texture.h"

class CPyroBitmapTexture final : public CSoftwareAtlasTexture {
public:
    // A size x size atlas in the 32-bit format with alpha, registered with the texture system,
    // with all its cells free, appended to gPyroTextureList; null when the device refuses it.
    static CPyroBitmapTexture* Create(int size);
    // Leaves gPyroTextureList, however the texture system ends it.
    ~CPyroBitmapTexture() override;

    void ReleaseTexture() final {}
    void MarkResident() final {}

private:
    using CSoftwareAtlasTexture::CSoftwareAtlasTexture;
};

// The particle atlases in the order they were made.
extern std::vector<CPyroBitmapTexture*> gPyroTextureList;
