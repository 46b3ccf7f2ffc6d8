#pragma once
// The working folder of the widget tests: a copy of the sample game data (assets/), its
// resource manifest loaded once after the registry is linked, and a font of fixed advance,
// res/fonts/fixed.fxml: every character from 32 to 126 is a white box 10 wide and 20 high.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

namespace test {

constexpr int kFixedAdvance = 10;
constexpr int kFixedHeight = 20;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

// The renderer over a 1024 x 768 offscreen window, and frames read back from it.
class OffscreenFrames {
public:
    OffscreenFrames();
    ~OffscreenFrames();
    // Clears to black, runs the drawing and reads the back buffer.
    template <class Draw>
    void Frame(Draw draw) {
        Begin();
        draw();
        End();
    }
    // Red, green and blue of a pixel.
    uint32_t Pixel(int x, int y) const;
    // The number of pixels in the rectangle whose colour is exactly the given one.
    int Count(int x1, int y1, int x2, int y2, uint32_t colour) const;

private:
    void Begin();
    void End();

    OffscreenWindow window_{1024, 768};
    test::BackBufferPixels backBuffer_;
};

}  // namespace test
