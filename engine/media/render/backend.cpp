// Starting, presenting and stopping the graphics device.
#include "engine/media/render/backend.h"

#include <cmath>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/window_placement.h"
#include "engine/core/config/settings.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/vbo.h"
#include "engine/platform/window/window.h"

using namespace platform::gpu;

namespace {

// The part of the world the device shows: the projection's rectangle, known while the projection
// is a viewport's and the world transform is the identity.
struct ShownArea {
    bool identityWorld = true;
    bool projected = false;
    QZEngine::Graph::sBatchBounds rectangle;
};

struct DeviceGlobals {
    bool created = false;  // the graphics system is up (the device factory can be used)
    grDeviceFactory factory = CreateGLDevice;
    std::unique_ptr<Device> device;
    platform::WindowHandle window = nullptr;
    PresentParameters parameters;
    int bitsPerPixel = 0;
    int fullscreen = 0;
    int presentParity = 0;
    int atlasSize = 512;
    int atlasRowShift = 3;
    ShownArea shown;
};

DeviceGlobals& globals() {
    static DeviceGlobals g;
    return g;
}

int displayBits(Format format) {
    switch (format) {
        case Format::X8R8G8B8:
            return 32;
        case Format::R8G8B8:
            return 24;
        case Format::R5G6B5:
            return 16;
        default:
            return 15;
    }
}

// Start-up cannot go on: tell the user and end with a failure code. A missing window or video
// accelerator is a fault of the setup, not of the program, so no crash report is written.
[[noreturn]] void failStart(const char* logLine, const char* message) {
    gerrPrintf("%s", logLine);
    appMessageBox("Error", message, "OK");
    FatalExit();
}

// The running device already has this logical size and mode.
bool modeUnchanged(const DeviceGlobals& g, int width, int height, int bitsPerPixel, int fullscreen) {
    const sViewportMapping* mapping = grGetViewportMapping();
    return g.device && width == mapping->logicalWidth && height == mapping->logicalHeight &&
           fullscreen == g.fullscreen && bitsPerPixel == g.bitsPerPixel;
}

// The caller's window, else the main window; start-up cannot go on without one.
platform::WindowHandle deviceWindowFor(platform::WindowHandle window) {
    platform::WindowHandle deviceWindow = window ? window : appGetWindow();
    if (!deviceWindow) failStart("ERROR: Window not created\n", "Window not created");
    return deviceWindow;
}

// Stops the running device (the window stays) and puts the main window into the new mode.
void enterMode(DeviceGlobals& g, platform::WindowHandle deviceWindow, bool ownWindow, int fullscreen) {
    if (fullscreen != g.fullscreen && ownWindow)
        platform::SetWindowFullscreen(appGetWindow(), fullscreen != 0);
    grDone(true);
    g.fullscreen = fullscreen;
    appSetVideoFlags(fullscreen);
    g.window = deviceWindow;
}

struct BackBufferSize {
    int width = 0;
    int height = 0;
};

// Full screen covers the display. In a window the back buffer covers the window's pixels: the
// main window now takes the logical size, a window of the caller's keeps its own.
BackBufferSize backBufferSize(platform::WindowHandle window, bool ownWindow, const DisplayMode& display,
                              int fullscreen, int width, int height) {
    if (fullscreen) return {display.width, display.height};
    if (ownWindow) appSetWindowPositionAdj(width, height);
    const float d = grGetWindowDpiScale(window);
    int windowWidth = width, windowHeight = height;
    GetWindowSize(window, &windowWidth, &windowHeight);
    return {static_cast<int>(std::lround(windowWidth * d)), static_cast<int>(std::lround(windowHeight * d))};
}

// The simulated content scale of [engine] SimulateScaleFactor, at least 1.
int simulateScaleFactor() {
    int factor = 1;
    cfgGetInt("engine", "SimulateScaleFactor", &factor, 1);
    return factor < 1 ? 1 : factor;
}

// Maps the logical screen onto the back buffer at the simulated content scale.
void mapLogicalScreen(const BackBufferSize& back, int width, int height) {
    const int f = simulateScaleFactor();
    grSetWindowSize(back.width / f, back.height / f, static_cast<float>(f));
    ApplyViewportMapping(width, height);
}

// The OpenGL device, tried a second time before start-up gives up.
std::unique_ptr<Device> createDevice(const PresentParameters& parameters) {
    gerrPrintf("CreateDevice3() - START");
    std::string error;
    const grDeviceFactory factory = globals().factory;
    std::unique_ptr<Device> device = factory(parameters, &error);
    if (!device) {
        gerrPrintf("Change RefreshRate");
        device = factory(parameters, &error);
    }
    if (!device) {
        logPrintf("CreateDevice3 failed 0x%x (%s)", static_cast<uint32_t>(Result::InvalidCall),
                  error.c_str());
        failStart("ERROR: Video accelerator not found - START",
                  "The program requires video hardware compatible with DirectX 9.0 or higher");
    }
    gerrPrintf("CreateDevice3() - FINISH");
    return device;
}

// Sizes the atlas to the device's limits. False when the device lacks alpha textures or the
// modulate and add operations.
bool acceptCapabilities(DeviceGlobals& g) {
    const Capabilities caps = g.device->GetCapabilities();
    g.atlasSize = caps.maxTextureWidth < 512 ? caps.maxTextureWidth : 512;
    g.atlasRowShift = static_cast<int>(std::floor(std::log2(g.atlasSize / 8.0))) - 3;
    gerrPrintf("DeviceCaps.TextureCaps&D3DPTEXTURECAPS_ALPHA\n");
    gerrPrintf("DeviceCaps.TextureOpCaps&D3DTEXOPCAPS_MODULATE\n");
    gerrPrintf("DeviceCaps.TextureOpCaps&D3DTEXOPCAPS_ADD\n");
    return caps.textureAlpha && caps.modulateOperation && caps.addOperation;
}

// The device cannot serve: the user is told only while the main window has the focus (3);
// otherwise the graphics system is released (2).
int refuseDevice(DeviceGlobals& g) {
    g.device.reset();
    if (platform::HasInputFocus(appGetWindow())) {
        gerrPrintf("ERROR: Video card compatible with DirectX 9.0 or higher version not found\n");
        appMessageBox("Error", "Video card compatible with DirectX 9.0 or higher version not found", "OK");
        return 3;
    }
    gerrPrintf("gb_hWnd!=GetFocus()\n");
    g.created = false;
    return 2;
}

// A negative sync comes from [main] sync. It chooses nothing: presenting always waits for the
// display's refresh where the driver offers it.
void readSync(int sync) {
    if (sync < 0) cfgGetInt("main", "sync", &sync, 0);
    gerrPrintf("Sync %d: presenting waits for the display's refresh\n", sync);
}

void logFormat(const char* line, const sTextureFormat& f) {
    gerrPrintf(line, f.redBits, f.greenBits, f.blueBits, f.alphaBits);
}

void logTextureFormats() {
    logFormat("fmtRGB(r,g,b,a)=%d,%d,%d,%d\n", fmtRGB);
    logFormat("fmtRGBA(r,g,b,a)=%d,%d,%d,%d\n", fmtRGBA);
    logFormat("fmtRGB16(r,g,b,a)=%d,%d,%d,%d\n", fmtRGB16);
    logFormat("fmtRGB12A4(r,g,b,a)=%d,%d,%d,%d\n", fmtRGB12A4);
    logFormat("fmtRGB15A1(r,g,b,a)=%d,%d,%d,%d\n", fmtRGB15A1);
}

void showMainWindow() {
    platform::ShowWindow(appGetWindow(), true);
    platform::RestoreWindow(appGetWindow());
}

}  // namespace

Device* grGetDevice() {
    return globals().device.get();
}

const PresentParameters& grGetPresentParameters() {
    return globals().parameters;
}

void grAttachDevice(std::unique_ptr<Device> device, const PresentParameters& parameters) {
    DeviceGlobals& g = globals();
    g.created = true;
    g.device = std::move(device);
    g.parameters = parameters;
    g.window = parameters.window;
}

void grSetDeviceFactory(grDeviceFactory factory) {
    globals().factory = factory ? factory : CreateGLDevice;
}

bool grCheck(Result result) {
    if (result == Result::Ok) return true;
    gerrPrintf("GCALL error. HRESULT=%x", static_cast<uint32_t>(result));
    return false;
}

bool grCreateD3D9() {
    gerrPrintf("grCreateD3D9 - START");
    globals().created = IsVideoAvailable();
    gerrPrintf("grCreateD3D9 - FINISH");
    return globals().created;
}

bool grIsInited() {
    return globals().created;
}

void grGetDisplayMode(int& width, int& height) {
    width = height = 0;
    if (!globals().created && !grCreateD3D9()) return;
    const DisplayMode mode = GetDesktopDisplayMode(globals().window ? globals().window : appGetWindow());
    width = mode.width;
    height = mode.height;
}

void grGetVideoMode(int& width, int& height, int& bitsPerPixel, int& fullscreen) {
    width = height = bitsPerPixel = fullscreen = 0;
    if (!globals().created) return;
    width = grGetViewportMapping()->logicalWidth;
    height = grGetViewportMapping()->logicalHeight;
    bitsPerPixel = globals().bitsPerPixel;
    fullscreen = globals().fullscreen;
}

float grGetWindowDpiScale(platform::WindowHandle window) {
    return GetWindowPixelScale(window);
}

int grGetAtlasSize() {
    return globals().atlasSize;
}
int grGetAtlasRowShift() {
    return globals().atlasRowShift;
}

int grInitPlatform(int width, int height, int bitsPerPixel, int fullscreen, int sync,
                   platform::WindowHandle window) {
    DeviceGlobals& g = globals();
    gerrPrintf("grInitPlarform - START\n");
    fullscreen &= 1;
    // Nothing changed: the running device serves (after a shutdown a new one is made).
    if (modeUnchanged(g, width, height, bitsPerPixel, fullscreen)) return 0;

    const platform::WindowHandle deviceWindow = deviceWindowFor(window);
    const bool ownWindow = deviceWindow == appGetWindow();
    readSync(sync);
    enterMode(g, deviceWindow, ownWindow, fullscreen);
    if (!g.created && !grCreateD3D9()) return 1;

    const DisplayMode display = GetDesktopDisplayMode(deviceWindow);
    const BackBufferSize back = backBufferSize(deviceWindow, ownWindow, display, fullscreen, width, height);
    g.bitsPerPixel = bitsPerPixel;
    g.parameters = {deviceWindow, back.width, back.height, !fullscreen};
    mapLogicalScreen(back, width, height);
    gerrPrintf("grInitPlatform(%d,%d,%d,%d,%d,%d)\n", back.width, back.height, fullscreen,
               displayBits(display.format), display.refreshRate,
               static_cast<int>(reinterpret_cast<intptr_t>(deviceWindow)));

    g.device = createDevice(g.parameters);
    if (!acceptCapabilities(g)) return refuseDevice(g);
    if (!grChooseTextureFormats(*g.device, display.format)) return 5;
    logTextureFormats();

    g.presentParity = 1;
    if (ownWindow) showMainWindow();
    gerrPrintf("grInitPlatform - FINISH\n");
    return 0;
}

void grDonePlatform(bool keepWindow) {
    DeviceGlobals& g = globals();
    gerrPrintf("grDonePlatform - START");
    if (!keepWindow) g.window = nullptr;
    g.device.reset();
    g.created = false;
    g.shown = {};
    gerrPrintf("grDonePlatform - FINISH");
}

int grPresent() {
    DeviceGlobals& g = globals();
    if (!g.window || !g.device) return g.presentParity;
    const Result level = g.device->TestCooperativeLevel();
    if (level == Result::DeviceLost) {
        gerrPrintf("D3DERR_DEVICELOST\n");
        return g.presentParity;
    }
    if (level != Result::Ok) return g.presentParity;
    if (const Result presented = g.device->Present(); presented != Result::Ok)
        gerrPrintf("Present result=0x%x", static_cast<uint32_t>(presented));
    g.presentParity = !g.presentParity;
    return g.presentParity;
}

// ---- device operations

namespace {

// The batcher's queued quads reach the device before anything else changes it.
void settleBatches() {
    if (QZEngine::Graph::sVBO* batcher = grGetBatcher()) batcher->SettleQueue();
}

// The batcher leaves out quads wholly outside what the device shows.
void publishShownArea() {
    const ShownArea& area = globals().shown;
    if (QZEngine::Graph::sVBO* batcher = grGetBatcher())
        batcher->SetShownArea(area.identityWorld && area.projected ? &area.rectangle : nullptr);
}

bool isIdentity(const Matrix& matrix) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (matrix.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

}  // namespace

void grDeviceClear(uint32_t colour) {
    settleBatches();
    Device* device = grGetDevice();
    CRenderTarget* target = grGetRenderTarget();
    if (!device || !target) return;
    const float scale = target->GetScale();
    grCheck(device->Clear({0, 0, static_cast<int>(std::lround(target->GetWidth() * scale)),
                           static_cast<int>(std::lround(target->GetHeight() * scale))},
                          colour));
}

void grDeviceEndScene() {
    if (Device* device = grGetDevice()) grCheck(device->EndScene());
}

void grDeviceSetWorld(const Matrix& matrix) {
    settleBatches();
    if (Device* device = grGetDevice()) grCheck(device->SetTransform(TransformKind::World, matrix));
    globals().shown.identityWorld = isIdentity(matrix);
    publishShownArea();
}

void grDeviceSetViewport(const Viewport& pixels, float x, float y, float width, float height) {
    settleBatches();
    Device* device = grGetDevice();
    if (!device) return;
    grCheck(device->SetViewport(pixels));
    if (width <= 0 || height <= 0) return;  // an empty rectangle has no projection
    grDeviceSetProjection(grMakeOrthoMatrix(x, x + width, y + height, y, 0.0f, 1.0f));
    globals().shown.projected = true;
    globals().shown.rectangle = {x, y, x + width, y + height};
    publishShownArea();
}

Matrix grMakeOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix m{};
    m.m[0][0] = 2.0f / (right - left);
    m.m[1][1] = 2.0f / (top - bottom);
    m.m[2][2] = 1.0f / (zFar - zNear);
    m.m[3][0] = -(left + right) / (right - left);
    m.m[3][1] = -(top + bottom) / (top - bottom);
    m.m[3][2] = -zNear / (zFar - zNear);
    m.m[3][3] = 1.0f;
    return m;
}

// OpenGL samples pixel centres at half-integer positions already, so the projection needs no
// half-pixel shift to make texel centres meet pixel centres.
void grDeviceSetProjection(const Matrix& matrix) {
    settleBatches();
    if (Device* device = grGetDevice()) grCheck(device->SetTransform(TransformKind::Projection, matrix));
    globals().shown.projected = false;
    publishShownArea();
}

bool grCreateTexture(int width, int height, const sTextureFormat& format, int levels,
                     std::unique_ptr<Texture>& texture) {
    texture.reset();
    const auto powerOfTwoAboveOne = [](int n) { return n > 1 && (n & (n - 1)) == 0; };
    Device* device = grGetDevice();
    if (!device || !powerOfTwoAboveOne(width) || !powerOfTwoAboveOne(height)) return false;
    const Capabilities caps = device->GetCapabilities();
    if (width > caps.maxTextureWidth || height > caps.maxTextureHeight) return false;
    texture = device->CreateTexture(width, height, levels, static_cast<Format>(format.format));
    if (!texture) grCheck(Result::InvalidCall);
    return true;
}

void* grLockTextureLevel(Texture* texture, int level, int* pitch, uint32_t lockFlags) {
    if (!texture) return nullptr;
    settleBatches();
    void* bits = texture->LockLevel(level, pitch, lockFlags);
    if (!bits) grCheck(Result::InvalidCall);
    return bits;
}

void* grLockTextureRect(Texture* texture, int level, const Rect& rect, int* pitch, uint32_t lockFlags) {
    if (!texture) return nullptr;
    settleBatches();
    void* bits = texture->LockRect(level, rect, pitch, lockFlags);
    if (!bits) grCheck(Result::InvalidCall);
    return bits;
}

void grUnlockTextureLevel(Texture* texture, int level) {
    if (texture) texture->UnlockLevel(level);
}
