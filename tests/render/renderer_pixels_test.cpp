// The renderer on the offscreen OpenGL context: what reaches the back buffer's pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/memory/mem.h"
#include "engine/media/render/renderer_state.h"
#include "engine/platform/window/window.h"
#include "tests/support/offscreen_window.h"

using namespace platform::gpu;

namespace {

// Differs from every fill colour used below, so a bar pixel cannot pass for a drawn one, and its
// three unequal channels would show a swapped order.
constexpr uint32_t kBarColour = 0xFF203040;

// The renderer and the application state are global, so each test must leave them as it found
// them; TearDown does this also after a failed assertion.
class RendererPixels : public testing::Test {
protected:
    // On the window of 1366 x 768 a logical width of 1024 keeps scale 1 and leaves (1366 - 1024) /
    // 2 = 171 pixels at each side. A failed assertion here returns from Start alone, not from the
    // test that called it.
    void Start(int logicalWidth) {
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(logicalWidth, 768, 32, 0, 1, window_.Get()), 0);
        *grGetClearColor(nullptr) = kBarColour;
    }
    void TearDown() override {
        // The device is shut down before the window it may be drawing on is destroyed.
        grDone(false);
        if (appState().window.handle) {
            platform::DestroyWindow(appState().window.handle);
            // Cleared so that the next test's TearDown does not destroy the same window again.
            appState().window.handle = nullptr;
            platform::VideoQuit();
        }
        appSetVideoFlags(0);
    }
    // The engine's own main window, made by the window layer, as the device window.
    void MakeMainWindow() {
        ASSERT_TRUE(platform::VideoInit());
        appState().window.handle = platform::CreateMainWindow("renderer", false, nullptr);
        ASSERT_NE(appState().window.handle, nullptr);
    }

    // The back buffer's pixel as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) {
        // Each call copies the whole back buffer, which suits a handful of probes but not a scan
        // of the picture.
        std::vector<uint8_t> pixels;
        int pitch = 0;
        EXPECT_EQ(grGetDevice()->ReadBackBuffer(pixels, &pitch), Result::Ok);
        uint32_t value = 0;
        // Rows are pitch bytes apart and pixels four bytes, so (171, 0) starts at byte 684. On a
        // little-endian machine the bytes B, G, R, A read as 0xAARRGGBB; memcpy avoids an
        // unaligned read.
        std::memcpy(&value, pixels.data() + y * pitch + x * 4, 4);
        return value;
    }

    test::OffscreenWindow window_{1366, 768};
};

TEST_F(RendererPixels, WideWindowShowsLetterboxBarsInTheClearColour) {
    Start(1024);
    EXPECT_EQ(grGetDevice()->BackBufferWidth(), 1366);
    EXPECT_EQ(grGetViewportMapping()->xOffset, 171);
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, 1024, 768, 0xFFFF0000);
    grEndFrame();
    // The probes sit on both sides of each border: the left bar covers columns 0 to 170, the
    // picture 171 to 1194 and the right bar 1195 to 1365.
    EXPECT_EQ(Pixel(0, 0), kBarColour);
    EXPECT_EQ(Pixel(170, 767), kBarColour);
    EXPECT_EQ(Pixel(171, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(1194, 767), 0xFFFF0000u);
    EXPECT_EQ(Pixel(1195, 300), kBarColour);
    EXPECT_EQ(Pixel(1365, 300), kBarColour);
}

TEST_F(RendererPixels, RectanglesLinesAndTranslucentFillsLandOnTheirPixels) {
    Start(1024);
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, 1024, 768, 0xFF000000);
    // The right and bottom edges are exclusive: this fills columns 10 to 29 and rows 20 to 24, and
    // the probes below test the pixels just inside and just outside.
    grFillRect(10, 20, 30, 25, 0xFF00FF00);
    grFillRect(100, 100, 200, 200, 0xFFFFFFFF);
    grFillRect(100, 100, 150, 200, 0x80000000);  // half-transparent black over white
    grDrawLine(300, 50, 340, 50, 0xFF0000FF);
    grDrawRect(400, 400, 410, 420, 0xFFFFFF00);
    grEndFrame();
    const int x0 = 171;  // the logical screen's left edge in back-buffer pixels
    EXPECT_EQ(Pixel(x0 + 10, 20), 0xFF00FF00u);
    EXPECT_EQ(Pixel(x0 + 29, 24), 0xFF00FF00u);
    EXPECT_EQ(Pixel(x0 + 30, 24), 0xFF000000u);
    EXPECT_EQ(Pixel(x0 + 29, 25), 0xFF000000u);
    EXPECT_EQ(Pixel(x0 + 9, 20), 0xFF000000u);

    // An alpha of 0x80 is 128/255, so white keeps 255 x (1 - 128/255) = 127 per channel; one step
    // either way is allowed for rounding.
    const uint32_t translucent = Pixel(x0 + 120, 150);
    EXPECT_NEAR(int(translucent & 0xFF), 127, 1);
    EXPECT_EQ(translucent >> 24, 0xFFu);
    EXPECT_EQ(Pixel(x0 + 160, 150), 0xFFFFFFFFu);

    // A line on integer coordinates runs along a pixel edge, as on the fixed-function device:
    // it lights exactly one of the two rows beside it (llvmpipe takes the upper one).
    int lineRows = 0;
    for (int y = 45; y < 55; ++y)
        if (Pixel(x0 + 320, y) == 0xFF0000FFu) {
            ++lineRows;
            EXPECT_TRUE(y == 49 || y == 50) << y;
        }
    EXPECT_EQ(lineRows, 1);
    EXPECT_EQ(Pixel(x0 + 405, 410), 0xFF000000u);  // an outline leaves its inside alone
}

TEST_F(RendererPixels, ReadBackGivesTheLogicalScreenAsRgbRowsFromTheTop) {
    Start(1024);
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, 1024, 384, 0xFFFF8000);
    grFillRect(0, 384, 1024, 768, 0xFF0040FF);
    // The picture is read inside the frame, so the queued rectangles must reach the back buffer
    // first.
    grFlush();
    int width = 0, height = 0, bytes = 0;
    uint8_t* raster = grGetBackBuffer()->GetRaster(&width, &height, &bytes);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(width, 1024);  // the bars are left out
    EXPECT_EQ(height, 768);
    EXPECT_EQ(bytes, 3);
    const uint8_t top[3] = {0xFF, 0x80, 0x00}, bottom[3] = {0x00, 0x40, 0xFF};
    EXPECT_EQ(std::memcmp(raster, top, 3), 0);
    // The last pixel of the picture: rows are packed at 1024 x 3 bytes, so row 767, column 1023
    // starts at byte 2359293.
    EXPECT_EQ(std::memcmp(raster + (767 * 1024 + 1023) * 3, bottom, 3), 0);
    // The raster belongs to the caller.
    memFree(raster);
    grEndFrame();
}

TEST_F(RendererPixels, FullScreenToggleRestartsTheDeviceAndKeepsDrawing) {
    MakeMainWindow();
    ASSERT_EQ(grInit(1366, 768, 32, 0, 1, nullptr), 0);
    EXPECT_EQ(grGetDevice()->BackBufferWidth(), 1366);
    const Device* windowed = grGetDevice();
    EXPECT_EQ(grInit(1366, 768, 32, 0, 1, nullptr), 0);  // nothing changed: the device stays
    EXPECT_EQ(grGetDevice(), windowed);

    int displayWidth = 0, displayHeight = 0;
    grGetDisplayMode(displayWidth, displayHeight);
    ASSERT_EQ(grInit(1366, 768, 32, 1, 1, nullptr), 0);
    // Full screen takes the size of the display, while grGetVideoMode below still reports the
    // logical width of 1366 that was asked for.
    EXPECT_EQ(grGetDevice()->BackBufferWidth(), displayWidth);
    EXPECT_EQ(grGetDevice()->BackBufferHeight(), displayHeight);
    int w, h, bits, fullscreen;
    grGetVideoMode(w, h, bits, fullscreen);
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(w, 1366);
    ASSERT_NE(grGetBatcher()->GetVertexBuffer()->buffer, nullptr);  // recreated for the new device

    *grGetClearColor(nullptr) = kBarColour;
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, 1366, 768, 0xFF00FF00);
    grEndFrame();
    const sViewportMapping& m = *grGetViewportMapping();
    // Probes the first row of the picture and, where there is a bar above, the last row of that
    // bar. A display of 1920 x 1200 would give a yOffset of 60; one without bars above skips the
    // second probe. The middle column lies clear of any side bars.
    EXPECT_EQ(Pixel(displayWidth / 2, m.yOffset), 0xFF00FF00u);
    if (m.yOffset > 0) {
        EXPECT_EQ(Pixel(displayWidth / 2, m.yOffset - 1), kBarColour);
    }

    ASSERT_EQ(grInit(1366, 768, 32, 0, 1, nullptr), 0);
    EXPECT_EQ(grGetDevice()->BackBufferWidth(), 1366);
}

}  // namespace
