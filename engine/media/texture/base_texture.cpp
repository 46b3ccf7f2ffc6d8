/*
 * Manages the life of a texture's device surface and reads its pixels back. Whenever a surface is
 * replaced or dies, queued quads are settled first and the device state cache is told to forget
 * it. GetRaster copies level 0 into plain memory, and Dump hands that copy to an image file
 * writer.
 */
#include "engine/media/texture/base_texture.h"

#include <memory>

#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/media/image/file_image.h"
#include "engine/media/pixel/blit.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/device_state_cache.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/vbo.h"
#include "engine/media/texture/texture_registry.h"
#include "engine/platform/system/native_path.h"

CBaseTexture::CBaseTexture(int width, int height, const sTextureFormat& format, float scale)
    : width_(static_cast<uint16_t>(width)),
      height_(static_cast<uint16_t>(height)),
      format_(format),
      scale_(scale) {}

namespace {

// Quads queued with a texture reach the device before the texture changes or goes.
void settleBatches() {
    // There may be no batcher, and then nothing is queued.
    if (QZEngine::Graph::sVBO* batcher = grGetBatcher()) batcher->SettleQueue();
}

}  // namespace

// The surface is still alive during this body, because surface_ is released only after it; the
// queued quads can still draw with it.
CBaseTexture::~CBaseTexture() {
    settleBatches();
    sDeviceStateCache::Instance().Forget(surface_.get());
}

// Unregisters while the object is still whole, then deletes it. The texture must have been made
// with new, and nothing may use it afterwards.
void CBaseTexture::Destroy() {
    grUnregisterTexture(this);
    SetSurface(nullptr, 0);
    delete this;
}

void CBaseTexture::SetSurface(std::unique_ptr<platform::gpu::Texture> surface, int level) {
    settleBatches();
    sDeviceStateCache::Instance().Forget(surface_.get());
    // The assignment frees the old surface, so settling and forgetting must come before it.
    surface_ = std::move(surface);
    level_ = level;
}

sTextureRect CBaseTexture::GetSourceRect() const {
    return {0, 0, width_, height_};
}

// On success the caller owns the buffer and frees it with memFree. On failure the result is null
// and the output arguments are not written.
uint8_t* CBaseTexture::GetRaster(int* width, int* height, int* bytesPerPixel) {
    if (format_.format == 0 || format_.bytesPerPixel <= 1) {
        logPrintf("CBaseTexture::GetRaster failed. Texture format is unknown or unsupported! (%d:%d)\n",
                  format_.format, format_.bytesPerPixel);
        return nullptr;
    }
    if (!surface_) return nullptr;
    int pitch = 0;
    const void* bits = surface_->LockLevel(0, &pitch, platform::gpu::Lock::ReadOnly);
    if (bits == nullptr) return nullptr;
    // Three bytes per pixel without alpha, four with it, and no row padding: 100 pixels take 300
    // or 400 bytes.
    const int outBytes = format_.alphaBits ? 4 : 3;
    sPixelFormat destination;
    destination.bitsPerPixel = outBytes * 8;
    destination.redBits = destination.greenBits = destination.blueBits = 8;
    destination.greenShift = 8;
    destination.blueShift = 16;
    destination.alphaBits = outBytes == 4 ? 8 : 0;
    destination.alphaShift = outBytes == 4 ? 24 : 0;
    destination.pitch = width_ * outBytes;
    auto* pixels = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(destination.pitch) * height_));
    const bool copied = pixels != nullptr &&
                        QZEngine::Image::Blit_RGBAToRGBA(0, 0, destination, pixels, 0, 0, width_, height_,
                                                         grMakePixelFormat(format_, pitch), bits);
    // Unlocked before the result is examined, so a failed allocation or copy does not leave the
    // level locked.
    surface_->UnlockLevel(0);
    if (!copied) {
        memFree(pixels);
        return nullptr;
    }
    *width = width_;
    *height = height_;
    *bytesPerPixel = outBytes;
    return pixels;
}

void CBaseTexture::Dump(const char* fileName) {
    int width = 0, height = 0, bytesPerPixel = 0;
    uint8_t* pixels = GetRaster(&width, &height, &bytesPerPixel);
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(fileName));
    const bool built = pixels != nullptr && image != nullptr &&
                       image->Create(width, height, pixels, bytesPerPixel, width * bytesPerPixel, 8, 0, 8, 8,
                                     8, 16, bytesPerPixel == 4 ? 8 : 0, bytesPerPixel == 4 ? 24 : 0) == 0;
    // The pixels are gone before save runs, so the image must not still point into them.
    memFree(pixels);
    if (!built || image->save(fileName) != 0)
        logPrintf("File %s: unable to dump texture file", platform::NativePath(fileName).c_str());
}
