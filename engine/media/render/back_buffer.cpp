/*
 * Reads the back buffer into a packed 24-bit raster and keeps the buffer object's size equal to
 * the present parameters. GetRaster reads the device's pixels, cuts out the content area given by
 * the viewport mapping and converts it with the rectangle copier.
 */
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/media/pixel/blit.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"

using namespace platform::gpu;

void CRenderTarget::Bind() {
    // Flushed first, so that batched quads are drawn before this target is prepared.
    grFlush();
    EnsureRestored();
    // The device draws into its back buffer, the only target it has.
}

bool CBackBuffer::Restore() {
    const PresentParameters& parameters = grGetPresentParameters();
    width_ = parameters.backBufferWidth;
    height_ = parameters.backBufferHeight;
    return true;
}

uint8_t* CBackBuffer::GetRaster(int* width, int* height, int* bytesPerPixel) {
    Device* device = grGetDevice();
    if (!device) return nullptr;
    std::vector<uint8_t> pixels;
    int pitch = 0;
    if (!grCheck(device->ReadBackBuffer(pixels, &pitch))) return nullptr;

    const sViewportMapping& m = *grGetViewportMapping();
    const int x = m.xOffset, y = m.yOffset;
    // The offset is a margin on both sides: a window 800 wide at scale 1.5 with offset 100 leaves
    // 1200 - 200 = 1000 pixels.
    const int w = static_cast<int>(m.windowWidth * m.contentScale) - 2 * x;
    const int h = static_cast<int>(m.windowHeight * m.contentScale) - 2 * y;
    const int surfaceWidth = pitch / 4, surfaceHeight = pitch ? static_cast<int>(pixels.size()) / pitch : 0;
    // The copier does not clip, so a rectangle reaching beyond the surface must be refused here. A
    // pitch of 0 gives a surface of size 0 and ends here too.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > surfaceWidth || y + h > surfaceHeight) return nullptr;

    // The conversion reads the layout the back buffer really holds.
    const sPixelFormat source = grMakePixelFormat(grDescribeFormat(device->BackBufferFormat()), pitch);
    sPixelFormat rgb;
    rgb.bitsPerPixel = 24;
    rgb.redBits = rgb.greenBits = rgb.blueBits = 8;
    rgb.redShift = 0, rgb.greenShift = 8, rgb.blueShift = 16;
    rgb.pitch = w * 3;
    auto* raster = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(w) * h * 3));
    if (!QZEngine::Image::Blit_RGBAToRGBA(0, 0, rgb, raster, x, y, w, h, source, pixels.data())) {
        logPrintf("CBackBuffer::GetRaster: Failed to perform QZEngine::Image::Blit_RGBAToRGBA");
        memFree(raster);
        return nullptr;
    }
    *width = w;
    *height = h;
    *bytesPerPixel = 3;
    // The raster passes to the caller, who releases it with memFree. The size outputs are written
    // only on success.
    return raster;
}

CBackBuffer* grCreateBackBuffer() {
    const PresentParameters& parameters = grGetPresentParameters();
    auto* buffer = new CBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight);
    buffer->EnsureRestored();
    return buffer;
}
