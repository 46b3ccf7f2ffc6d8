/*
 * These tests check the mapping between a back buffer, whose rows run from the top, and a
 * framebuffer, whose rows run from the bottom and whose size may differ. ToSurface is checked with
 * rectangles, and CopyToBackBuffer with a framebuffer whose pixels record their own coordinates,
 * so that a wrong row or column shows up as a wrong byte.
 */
#include "engine/platform/gpu/surface_mapping.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::gpu;

namespace {

struct RectCase {
    const char* what;
    // Back-buffer width and height, then framebuffer width and height.
    SurfaceMapping mapping;
    Rect backBuffer;
    Rect expected;  // in the framebuffer, bottom-left origin
};

TEST(SurfaceMapping, RectanglesTurnToTheBottomLeftOriginAndStretchOverALargerFramebuffer) {
    const RectCase cases[] = {
        {"whole, same size", {64, 48, 64, 48}, {0, 0, 64, 48}, {0, 0, 64, 48}},
        {"top rows", {64, 48, 64, 48}, {0, 0, 64, 10}, {0, 38, 64, 10}},
        {"inner", {64, 48, 64, 48}, {8, 4, 16, 8}, {8, 36, 16, 8}},
        {"left of the surface", {64, 48, 64, 48}, {-4, 0, 10, 48}, {-4, 0, 10, 48}},
        {"twice as large", {32, 16, 64, 32}, {8, 4, 16, 8}, {16, 8, 32, 16}},
        {"three halves high", {32, 16, 32, 24}, {0, 0, 32, 8}, {0, 12, 32, 12}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The bottom edge is flipped after scaling. In "inner", y is 48 - (4 + 8) = 36. In "three
        // halves high", 8 rows become 12 and y is 24 - 12 = 12.
        const Rect r = c.mapping.ToSurface(c.backBuffer);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

// A framebuffer whose pixel (x, y from the bottom) holds the bytes x, y, 0, 255.
std::vector<uint8_t> Framebuffer(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // A byte holds coordinates up to 255, far above the sizes used here.
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 0, p[3] = 255;
        }
    return pixels;
}

TEST(SurfaceMapping, ReadBackRowsRunFromTheTop) {
    const SurfaceMapping mapping{4, 3, 4, 3};
    const std::vector<uint8_t> surface = Framebuffer(4, 3);
    std::vector<uint8_t> back(4 * 3 * 4);
    mapping.CopyToBackBuffer(surface.data(), back.data());
    EXPECT_EQ(back[0], 0);  // top-left: the framebuffer's top row, 2
    EXPECT_EQ(back[1], 2);
    EXPECT_EQ(back[(2 * 4 + 3) * 4], 3);  // bottom-right: framebuffer row 0, column 3
    EXPECT_EQ(back[(2 * 4 + 3) * 4 + 1], 0);
}

TEST(SurfaceMapping, ReadBackOfAStretchedBackBufferTakesTheNearestPixels) {
    const SurfaceMapping mapping{2, 2, 6, 4};
    const std::vector<uint8_t> surface = Framebuffer(6, 4);
    std::vector<uint8_t> back(2 * 2 * 4);
    mapping.CopyToBackBuffer(surface.data(), back.data());
    // Back-buffer pixel centres 0.5 and 1.5 fall on framebuffer columns 1 and 4, rows 1 and 3
    // from the top (framebuffer rows 2 and 0).
    const uint8_t expected[4][2] = {{1, 2}, {4, 2}, {1, 0}, {4, 0}};
    // The expected pairs run row by row from the top. For the first pixel, column 0.5 * 6 / 2 =
    // 1.5 gives 1 and row 0.5 * 4 / 2 = 1 from the top is framebuffer row 4 - 1 - 1 = 2.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back[i * 4], expected[i][0]) << i;
        EXPECT_EQ(back[i * 4 + 1], expected[i][1]) << i;
    }
}

}  // namespace
