#pragma once
// The HUD drawn on an offscreen OpenGL context of a given logical width, and what its pieces put
// on screen: a piece's drawn place is where the strip changes when the piece is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>

#include "engine/media/render/renderer.h"
#include "src/engine/actor.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "tests/support/back_buffer_pixels.h"
#include "tests/support/offscreen_window.h"

namespace test {

// Pixels of the screen, inclusive.
struct PixelBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int count = 0;

    bool Empty() const { return count == 0; }
    void Add(int x, int y) {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
        bottom = std::max(bottom, y);
        ++count;
    }
    bool Overlaps(const PixelBox& other) const {
        return !Empty() && !other.Empty() && left <= other.right && other.left <= right &&
               top <= other.bottom && other.top <= bottom;
    }
};

class HudFrames {
public:
    // Rows of the strip and a little below it, where the HUD's pieces may reach.
    static constexpr int kRows = 64, kHeight = 128;
    // Drawn under the HUD: no piece shows this colour.
    static constexpr uint32_t kUnder = 0xFF00FF;

    explicit HudFrames(int width) : width_(width), window_(width, kHeight) {
        VirtualScreenWidth = width;
        started_ = window_.Get() != nullptr && grInit(width, kHeight, 32, 0, 1, window_.Get()) == 0;
        EXPECT_TRUE(started_) << "no offscreen context " << width << " wide";
    }
    ~HudFrames() {
        if (started_) grDone(false);
        VirtualScreenWidth = 1024;
    }
    HudFrames(const HudFrames&) = delete;
    HudFrames& operator=(const HudFrames&) = delete;

    bool Started() const { return started_; }
    int Width() const { return width_; }

    BackBufferPixels Draw(Game::HUD& hud) const {
        BackBufferPixels pixels;
        EXPECT_TRUE(grBeginFrame());
        grFillRect(0, 0, static_cast<float>(width_), kHeight, 0xFF000000 | kUnder);
        hud.Render();
        grEndScene();
        pixels.Read();
        grPresent();
        return pixels;
    }
    // The pixels where the two frames differ.
    PixelBox Difference(const BackBufferPixels& a, const BackBufferPixels& b) const {
        PixelBox box;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < width_; ++x)
                if (a.Rgb(x, y) != b.Rgb(x, y)) box.Add(x, y);
        return box;
    }
    // What the actors draw that shows: the strip as it stands against the strip without them.
    PixelBox Drawn(Game::HUD& hud, std::initializer_list<Engine::Actor*> actors) const {
        const BackBufferPixels shown = Draw(hud);
        for (Engine::Actor* actor : actors) actor->SetVisible(false);
        const BackBufferPixels hidden = Draw(hud);
        for (Engine::Actor* actor : actors) actor->SetVisible(true);
        return Difference(shown, hidden);
    }

private:
    int width_;
    OffscreenWindow window_;
    bool started_ = false;
};

}  // namespace test
