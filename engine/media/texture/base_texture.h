#pragma once
// Textures: the device-side images that sprite tiles draw from. Every texture is reference
// counted; when the count returns to 0 it leaves the texture registry, releases its device
// surface and deletes itself (CBaseTexture::Destroy). Main thread only.
#include <cstdint>
#include <memory>

#include "engine/media/render/ref_counter.h"
#include "engine/media/render/texture_format.h"
#include "engine/platform/gpu/device.h"

// The cache's view of a texture.
class ICachedTexture {
public:
    virtual ~ICachedTexture() = default;
    // The batcher calls it each time it draws with the texture.
    virtual void TouchTexture() {}
    virtual void ReleaseTexture() {}
    virtual int GetMemorySize() const { return 0; }
    virtual void MarkResident() {}
};

struct sTextureRect {
    uint16_t x = 0, y = 0, width = 0, height = 0;
};

class CBaseTexture : public gRefCounter, public ICachedTexture {
public:
    CBaseTexture(int width, int height, const sTextureFormat& format, float scale = 1.0f);
    ~CBaseTexture() override;

    // Runs at reference count 0: leaves the registry, releases the surface, deletes the object.
    virtual void Destroy();
    virtual void SetSurface(std::unique_ptr<platform::gpu::Texture> surface, int level);
    virtual bool IsAtlas() const { return false; }
    virtual sTextureRect GetSourceRect() const;

    // Level 0 as 24-bit (red, green, blue) or, when the format has alpha, 32-bit pixels from
    // memAlloc that the caller frees; null for an unknown or 1-byte format or no surface.
    uint8_t* GetRaster(int* width, int* height, int* bytesPerPixel);
    // Writes level 0 to an image file of the name's kind.
    void Dump(const char* fileName);

    platform::gpu::Texture* GetSurface() const { return surface_.get(); }
    int GetLevel() const { return level_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const sTextureFormat& GetFormat() const { return format_; }
    float GetScale() const { return scale_; }

protected:
    void OnLastRelease() override { Destroy(); }

    std::unique_ptr<platform::gpu::Texture> surface_;
    int level_ = 0;
    uint16_t width_, height_;
    sTextureFormat format_;
    float scale_;
};

// A texture over a device surface that is not a texture of its own (the back buffer): never
// cached and never registered.
class CHwSurfaceTexture : public CBaseTexture {
public:
    using CBaseTexture::CBaseTexture;
};
