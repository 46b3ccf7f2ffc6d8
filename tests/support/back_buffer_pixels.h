#pragma once
// The renderer's back buffer read back after a frame, for pixel tests on the offscreen context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"

namespace test {

class BackBufferPixels {
public:
    // Reads the device's back buffer; a refused read fails the calling test.
    void Read() { ASSERT_EQ(grGetDevice()->ReadBackBuffer(pixels_, &pitch_), platform::gpu::Result::Ok); }
    // The pixel at a back-buffer position as 0xRRGGBB: the back buffer keeps no alpha.
    uint32_t Rgb(int x, int y) const {
        uint32_t value = 0;
        std::memcpy(&value, pixels_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * 4, 4);
        return value & 0xFFFFFF;
    }

private:
    std::vector<uint8_t> pixels_;
    int pitch_ = 0;
};

// The smallest box holding every pixel of the width x height area where two frames differ;
// empty when they agree.
struct ChangedBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

inline ChangedBox ChangedBetween(const BackBufferPixels& a, const BackBufferPixels& b, int width,
                                 int height) {
    ChangedBox box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.Rgb(x, y) != b.Rgb(x, y))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
    return box;
}

// The mean colour (0xRRGGBB) of a frame over a non-empty box of inclusive edges (left, top,
// right, bottom): what lies behind a text, measured over the box of the pixels it changes.
template <class Box>
uint32_t MeanOver(const BackBufferPixels& frame, const Box& box) {
    double sums[3] = {0.0, 0.0, 0.0};
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += (frame.Rgb(x, y) >> (16 - 8 * channel)) & 0xFF;
    const double area = static_cast<double>(box.right - box.left + 1) * (box.bottom - box.top + 1);
    uint32_t mean = 0;
    for (double sum : sums) mean = (mean << 8) | static_cast<uint32_t>(std::lround(sum / area));
    return mean;
}

// Draws one frame over black (`draw` submits its contents), reads the back buffer into `pixels`
// and presents the frame.
template <class Draw>
void DrawFrameOverBlack(BackBufferPixels& pixels, Draw draw) {
    ASSERT_TRUE(grBeginFrame());
    grFillRect(0, 0, 1024, 768, 0xFF000000);
    draw();
    grEndScene();
    pixels.Read();
    grPresent();
}

}  // namespace test
