#pragma once
// The texture the kit gets for a bitmap: a reference to the bitmap's particle sprite.
#include <memory>

#include "engine/platform/particles/pyro_graphics.h"

class CBaseTexture;
class CPyroSprite;
struct sSpriteTile;

namespace PyroParticles {

class CPyroTexture;

// The device's current texture, which a texture being deleted clears; it may outlive the device.
struct sPyroTextureSlot {
    CPyroTexture* texture = nullptr;
};

class CPyroTexture final : public PyroGraphics::ITexture {
public:
    // Takes over the caller's reference to the sprite.
    CPyroTexture(std::weak_ptr<sPyroTextureSlot> current, CPyroSprite* sprite);
    // Releases the sprite and stops being the device's current texture.
    ~CPyroTexture() override;
    CPyroTexture(const CPyroTexture&) = delete;
    CPyroTexture& operator=(const CPyroTexture&) = delete;

    int OnDeviceLost() override { return PyroGraphics::kResultOk; }
    int OnDeviceRestored() override { return PyroGraphics::kResultOk; }
    // The sprite is placed when it is made and again on its first draw after a restart.
    void Preload() override {}

    // The sprite loaded (placed again when the renderer dropped it): the tile of the bitmap in
    // its atlas, or null when it has none (a bitmap too large for an atlas) or the renderer's
    // final shutdown deleted the sprite.
    const sSpriteTile* GetTile();
    CBaseTexture* GetTexture();

private:
    std::weak_ptr<sPyroTextureSlot> current_;
    CPyroSprite* sprite_;
    int spriteGeneration_;
};

}  // namespace PyroParticles
