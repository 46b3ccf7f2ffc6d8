#pragma once
// The graphics device the renderer draws through: textures with lock and unlock, dynamic vertex
// and index buffers, render, texture-stage and sampler states, viewport, clear, draw, present,
// back-buffer read-back and reset after a device loss. Its shape follows what the renderer
// expects of a fixed-function device; OpenGL (gl_device.cpp) implements it, and tests can
// implement it to record what the renderer asks for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/gpu/device_types.h"
#include "engine/platform/window/window.h"

namespace platform::gpu {

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int Levels() const = 0;
    virtual Format GetFormat() const = 0;
    // The level's pixels in the format's layout, rows top to bottom; the old contents are
    // there unless the lock discards them (a discarding lock reads nothing back and hands out
    // zeros, and so does a level that no unlock has written yet). Null for a level that does
    // not exist or is locked.
    virtual void* LockLevel(int level, int* pitch, uint32_t lockFlags = 0) = 0;
    // A rectangle of the level, locked as LockLevel locks a whole one: its pixels, rows top to
    // bottom |pitch| bytes apart, the old ones unless the lock discards them; the rest of the level
    // keeps its pixels. Null also for a rectangle not inside the level.
    virtual void* LockRect(int level, const Rect& rect, int* pitch, uint32_t lockFlags = 0) = 0;
    // Hands the locked level's pixels, or the locked rectangle's, to the device.
    virtual void UnlockLevel(int level) = 0;
};

// A buffer in device memory that the device drops on a reset: it must be released first.
class Buffer {
public:
    virtual ~Buffer() = default;
    virtual int Size() const = 0;  // bytes
    // Lock::Discard throws the old contents away; Lock::NoOverwrite promises not to touch data
    // a pending draw uses. Null when the range is outside the buffer or already locked.
    virtual void* Lock(int offset, int size, uint32_t lockFlags) = 0;
    virtual void Unlock() = 0;
    virtual bool IsLocked() const = 0;
};

struct PresentParameters {
    WindowHandle window = nullptr;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    bool windowed = true;
};

struct Capabilities {
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    bool textureAlpha = false;  // textures may carry alpha
    bool modulateOperation = false;
    bool addOperation = false;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    Format format = Format::Unknown;
};

class Device {
public:
    virtual ~Device() = default;

    virtual Capabilities GetCapabilities() const = 0;
    virtual bool CheckFormat(Format format, FormatUsage usage) const = 0;
    virtual DisplayMode GetDisplayMode() const = 0;
    virtual int BackBufferWidth() const = 0;
    virtual int BackBufferHeight() const = 0;
    virtual Format BackBufferFormat() const = 0;

    // Ok, DeviceLost (nothing can be done yet) or DeviceNotReset (Reset may be called).
    virtual Result TestCooperativeLevel() = 0;
    // Fails while any buffer still exists. Every state returns to its default.
    virtual Result Reset(const PresentParameters& parameters) = 0;

    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    // Fills a rectangle of the back buffer (top-left origin), ignoring the viewport.
    virtual Result Clear(const Rect& rect, uint32_t colour) = 0;
    virtual Result SetViewport(const Viewport& viewport) = 0;
    virtual Result SetTransform(TransformKind kind, const Matrix& matrix) = 0;

    virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual Result SetTextureStageState(int stage, StageState state, uint32_t value) = 0;
    virtual Result SetSamplerState(int stage, SamplerState state, uint32_t value) = 0;
    virtual Result SetTexture(int stage, Texture* texture) = 0;
    virtual Result SetVertexFormat(uint32_t format) = 0;
    virtual Result SetStreamSource(Buffer* vertices, int stride) = 0;
    virtual Result SetIndices(Buffer* indices) = 0;

    virtual Result DrawPrimitive(Primitive type, int startVertex, int primitiveCount) = 0;
    // 16-bit indices from the bound index buffer, each offset by baseVertex.
    virtual Result DrawIndexedPrimitive(Primitive type, int baseVertex, int minIndex, int vertexCount,
                                        int startIndex, int primitiveCount) = 0;

    // Null when the size, level count or format is refused.
    virtual std::unique_ptr<Texture> CreateTexture(int width, int height, int levels, Format format) = 0;
    virtual std::unique_ptr<Buffer> CreateVertexBuffer(int bytes, bool dynamic) = 0;
    virtual std::unique_ptr<Buffer> CreateIndexBuffer(int bytes, bool dynamic) = 0;

    // Shows the back buffer in the window and paces the frame. DeviceLost while the device is lost.
    virtual Result Present() = 0;
    // The back buffer in its own format (BackBufferFormat), rows top to bottom.
    virtual Result ReadBackBuffer(std::vector<uint8_t>& pixels, int* pitch) = 0;

    // The device behaves as after a loss: lost once, then waiting for Reset.
    virtual void ForceDeviceLoss() = 0;
};

// The OpenGL device on the window's own context. Null, with the reason in `error`, when the
// context or its objects cannot be created.
std::unique_ptr<Device> CreateGLDevice(const PresentParameters& parameters, std::string* error);

// True while SDL's video subsystem runs (a device can be made on a window).
bool IsVideoAvailable();
// The display mode of the window's display (or the first display) without a device.
DisplayMode GetDesktopDisplayMode(WindowHandle window);
// The window's client size in window units.
void GetWindowSize(WindowHandle window, int* width, int* height);
// Window pixels per window unit: the drawable size against the window size (1.0 without a window).
float GetWindowPixelScale(WindowHandle window);

}  // namespace platform::gpu
