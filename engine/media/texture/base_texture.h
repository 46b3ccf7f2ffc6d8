#pragma once
// The texture that sprite tiles draw from.
// Interim: only what the renderer and the batcher use (the device surface, its size, format and
// scale, and the use notification); reference counting is the base's, the texture registry,
// the cache and the loaders come with the textures.
#include <memory>

#include "engine/media/render/ref_counter.h"
#include "engine/media/render/texture_format.h"
#include "engine/platform/gpu/device.h"

class ICachedTexture {
public:
    virtual ~ICachedTexture() = default;
    // The batcher calls it each time it draws with the texture.
    virtual void TouchTexture() {}
};

class CBaseTexture : public gRefCounter, public ICachedTexture {
public:
    CBaseTexture(int width, int height, const sTextureFormat& format, float scale = 1.0f)
        : width_(static_cast<uint16_t>(width)),
          height_(static_cast<uint16_t>(height)),
          format_(format),
          scale_(scale) {}

    ~CBaseTexture() override;

    void SetSurface(std::unique_ptr<platform::gpu::Texture> surface, int level);
    platform::gpu::Texture* GetSurface() const { return surface_.get(); }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const sTextureFormat& GetFormat() const { return format_; }
    float GetScale() const { return scale_; }

private:
    std::unique_ptr<platform::gpu::Texture> surface_;
    int level_ = 0;
    uint16_t width_, height_;
    sTextureFormat format_;
    float scale_;
};
