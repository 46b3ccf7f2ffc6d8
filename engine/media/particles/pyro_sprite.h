#pragma once
// The sprite of one particle bitmap: it owns a copy of the pixels and, on every load, places
// them into a particle atlas (one frame, one tile), so it can be loaded again after the renderer
// dropped its textures.
#include <cstdint>
#include <vector>

#include "engine/media/sprite/sprite.h"

class CPyroSprite final : public CBaseSprite {
public:
    // Copies width x height pixels of 4 bytes (red, green, blue, alpha).
    CPyroSprite(const uint8_t* pixels, int width, int height);

    // One frame; its tile when an atlas could take the bitmap with its border, else none (a
    // bitmap too large for an atlas is logged).
    void Load(int loadParameter) override;
    bool CanReload() const override { return false; }

private:
    std::vector<uint8_t> pixels_;
    int width_;
    int height_;
};
