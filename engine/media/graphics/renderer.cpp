/*
 * Keeps the logical screen's size, depth and full-screen flag in one record and paces the main
 * loop. grInit fills the record and shows the window, and the query functions answer from it until
 * grDone clears its flag. grEndFrame does the pacing by sleeping until a deadline kept in the same
 * record.
 */
#include "engine/media/graphics/renderer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/app/app.h"
#include "engine/core/app/window_placement.h"
#include "engine/core/log/log.h"

namespace {

struct InterimRenderer {
    bool inited = false;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int fullscreen = 0;
    // The steady-clock time at which the next frame is due; negative until the first grEndFrame
    // after grInit.
    int64_t nextFrameMicroseconds = -1;
};

InterimRenderer gRenderer;

// One second divided by 60, rounded up from 16666.7.
constexpr int64_t kFrameMicroseconds = 16667;

}  // namespace

void grLoadTextureCacheSettings() {}

int grInit(int width, int height, int bitsPerPixel, int fullscreen, int sync, platform::WindowHandle window) {
    gerrPrintf("grInit - START\n");
    appCheckEngineInit();
    if (!window) window = appGetWindow();
    if (!window) {
        gerrPrintf("ERROR: Window not created\n");
        appShowMessageBox("Window not created", "Error", 0);
        return 1;
    }
    // Replaces the whole record, so a repeated grInit also restarts the pacing. Only bit 0 of
    // fullscreen is kept here, while appSetVideoFlags receives the full value.
    gRenderer = InterimRenderer{true, width, height, bitsPerPixel, fullscreen & 1, -1};
    appSetVideoFlags(fullscreen);
    platform::SetWindowFullscreen(window, (fullscreen & 1) != 0);
    appSetWindowPositionAdj(width, height);
    platform::ShowWindow(window, true);
    gerrPrintf("grInit - FINISH\n");
    return 0;
}

void grDone(bool keepWindow) {
    gRenderer.inited = false;
}

bool grIsInited() {
    return gRenderer.inited;
}

void grDBGOut() {
    gerrPrintf("grDBGOut: no renderer statistics yet\n");
}

void grScreenToLogic(sPoint& out, const sPoint& windowPoint, bool clamp) {
    out = windowPoint;
    if (!clamp) return;
    // std::clamp requires its low bound not to exceed the high one, hence the max with 0.
    out.x = std::clamp(out.x, 0, std::max(gRenderer.width, 0));
    out.y = std::clamp(out.y, 0, std::max(gRenderer.height, 0));
}

void grGetVideoMode(int& width, int& height, int& bitsPerPixel, int& fullscreen) {
    width = gRenderer.inited ? gRenderer.width : 0;
    height = gRenderer.inited ? gRenderer.height : 0;
    bitsPerPixel = gRenderer.inited ? gRenderer.bitsPerPixel : 0;
    fullscreen = gRenderer.inited ? gRenderer.fullscreen : 0;
}

void grGetDisplayMode(int& width, int& height) {
    platform::GetDesktopSize(width, height);
}

bool grBeginFrame() {
    return gRenderer.inited;
}

void grEndFrame(const char* leftBarImage, const char* rightBarImage) {
    // Until frames are presented with the display's refresh, hold the loop to 60 frames a second.
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    // A loop more than one frame late starts afresh from now instead of rushing to catch up. With
    // a deadline of 100000, arriving at 110000 keeps the rhythm and sleeps 6667 to 116667;
    // arriving at 120000 resets it and sleeps a full 16667.
    if (gRenderer.nextFrameMicroseconds < 0 || now > gRenderer.nextFrameMicroseconds + kFrameMicroseconds)
        gRenderer.nextFrameMicroseconds = now;
    gRenderer.nextFrameMicroseconds += kFrameMicroseconds;
    if (gRenderer.nextFrameMicroseconds > now)
        std::this_thread::sleep_for(std::chrono::microseconds(gRenderer.nextFrameMicroseconds - now));
}
