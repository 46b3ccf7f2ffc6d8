#include "engine/media/texture/base_texture.h"

#include "engine/media/render/device_state_cache.h"

CBaseTexture::~CBaseTexture() {
    sDeviceStateCache::Instance().Forget(surface_.get());
}

void CBaseTexture::SetSurface(std::unique_ptr<platform::gpu::Texture> surface, int level) {
    sDeviceStateCache::Instance().Forget(surface_.get());
    surface_ = std::move(surface);
    level_ = level;
}
