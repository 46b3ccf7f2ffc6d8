#pragma once
// A fixture for tests that open front-end screens and read back what they draw: a player ANNA,
// chosen (so no first-profile box opens over the screens), the screen harness and the renderer
// started on an offscreen window of 1024 x 768.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/render/renderer.h"
#include "src/shell/profile_manager.h"
#include "tests/screens/screen_harness.h"
#include "tests/shell/profile_fixture.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

namespace test {

class DrawnScreenTest : public ProfileTest {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    void SetUp() override {
        ProfileTest::SetUp();
        harness_ = std::make_unique<ScreenHarness>();
        ProfileManager::Add("ANNA");
        ProfileManager::Select(0);
        grDone(false);
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(kWidth, kHeight, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override {
        harness_.reset();
        ProfileTest::TearDown();
    }
    // One drawing pass of the window tree over black, with no update before it.
    static BackBufferPixels Frame() {
        BackBufferPixels pixels;
        DrawFrameOverBlack(pixels, [] { RootWindow->Render(); });
        return pixels;
    }

    OffscreenWindow window_{kWidth, kHeight};
    std::unique_ptr<ScreenHarness> harness_;
};

}  // namespace test
