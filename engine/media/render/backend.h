#pragma once
// The renderer's device back end: the graphics device, its texture format records, the back
// buffer as a render target, and the thin device operations the frame functions, the batcher
// and the textures call. Failed device calls are logged as "GCALL error. HRESULT=%x" and
// processing goes on.
#include <memory>
#include <string>

#include "engine/media/pixel/pixel_format.h"
#include "engine/media/render/managed_resource.h"
#include "engine/media/render/texture_format.h"
#include "engine/platform/gpu/device.h"

// ---- device

platform::gpu::Device* grGetDevice();
const platform::gpu::PresentParameters& grGetPresentParameters();
// Installs a device made elsewhere (a test's recording device) as the current one.
void grAttachDevice(std::unique_ptr<platform::gpu::Device> device,
                    const platform::gpu::PresentParameters& parameters);
// What makes the graphics device; tests put in their own. Null restores the OpenGL device.
using grDeviceFactory = std::unique_ptr<platform::gpu::Device> (*)(const platform::gpu::PresentParameters&,
                                                                   std::string* error);
void grSetDeviceFactory(grDeviceFactory factory);
// Logs a failed device call; true for success.
bool grCheck(platform::gpu::Result result);

// Results: 0 success (also when nothing changed), 1 no graphics, 2 and 3 missing capabilities
// (2 while the main window lacks the focus: the graphics system is released; 3 after telling
// the user), 4 no device, 5 no usable texture format. Width and height are the logical size; a
// null window means the main window. A negative sync is read from [main] sync.
int grInitPlatform(int width, int height, int bitsPerPixel, int fullscreen, int sync,
                   platform::WindowHandle window);
void grDonePlatform(bool keepWindow);
bool grCreateD3D9();
bool grIsInited();
void grGetDisplayMode(int& width, int& height);
void grGetVideoMode(int& width, int& height, int& bitsPerPixel, int& fullscreen);
// Presents the frame; answers the present parity, which each present inverts.
int grPresent();
float grGetWindowDpiScale(platform::WindowHandle window);

// ---- texture formats

extern sTextureFormat fmtRGB, fmtRGBA, fmtRGB16, fmtRGB12A4, fmtRGB15A1, fmtRT_RGBA, fmtRT_RGB12A4;
const sTextureFormat& grPickTextureFormat(int bytesPerPixel, bool hasAlpha, bool oneBitAlpha,
                                          bool lowQuality);
const sTextureFormat& grPickTargetFormat(int bytesPerPixel, bool lowQuality);
// Fills the records for a display format; false when a record has no usable choice.
bool grChooseTextureFormats(const platform::gpu::Device& device, platform::gpu::Format displayFormat);
// The record of a device format (bit counts and shifts of its layout).
sTextureFormat grDescribeFormat(platform::gpu::Format format);
// The copiers' description of a surface in that format.
sPixelFormat grMakePixelFormat(const sTextureFormat& format, int pitch);
int grGetAtlasSize();
int grGetAtlasRowShift();

// ---- device operations

void grDeviceClear(uint32_t colour);
void grDeviceEndScene();
void grDeviceSetWorld(const platform::gpu::Matrix& matrix);
// Sets the viewport and an orthographic projection over the logical rectangle.
void grDeviceSetViewport(const platform::gpu::Viewport& pixels, float x, float y, float width, float height);
platform::gpu::Matrix grMakeOrthoMatrix(float left, float right, float bottom, float top, float zNear,
                                        float zFar);
void grDeviceSetProjection(const platform::gpu::Matrix& matrix);

// False unless both sizes are powers of two above 1 within the device's limits; then the device
// is asked and `texture` is null when it refused.
bool grCreateTexture(int width, int height, const sTextureFormat& format, int levels,
                     std::unique_ptr<platform::gpu::Texture>& texture);
// Lock::Discard locks a level that the caller writes anew: nothing is read back, and what the
// caller leaves unwritten is transparent black.
void* grLockTextureLevel(platform::gpu::Texture* texture, int level, int* pitch, uint32_t lockFlags = 0);
// A rectangle of the level, |pitch| bytes a row; its unlock sends only the rectangle.
void* grLockTextureRect(platform::gpu::Texture* texture, int level, const platform::gpu::Rect& rect,
                        int* pitch, uint32_t lockFlags = 0);
void grUnlockTextureLevel(platform::gpu::Texture* texture, int level = 0);

// ---- render targets

class CRenderTarget : public gManagedResource {
public:
    // Flushes the pending batch, restores the target when needed and draws into it from now on.
    virtual void Bind();
    virtual float GetScale() const { return 1.0f; }
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    uint32_t* GetClearColor() { return &clearColour_; }

protected:
    uint32_t clearColour_ = 0xFF000000;
};

class CBackBuffer final : public CRenderTarget {
public:
    CBackBuffer(int width, int height) : width_(width), height_(height) {}
    ~CBackBuffer() override { EnsureUnloaded(); }

    bool Restore() override;
    void Unload() override {}
    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    float GetScale() const override { return scale_; }
    // The picture inside the letterbox as 24-bit pixels, bytes red, green, blue, rows top to
    // bottom (memAlloc; the caller frees it), or null.
    uint8_t* GetRaster(int* width, int* height, int* bytesPerPixel);

protected:
    void OnLastRelease() override { EnsureUnloaded(); }

private:
    int width_, height_;
    float scale_ = 1.0f;
};

CBackBuffer* grCreateBackBuffer();
