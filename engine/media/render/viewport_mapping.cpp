// The mapping between the window's pixels and the logical screen, and viewports through it.
#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/media/render/renderer_state.h"

using namespace platform::gpu;

namespace {

// Rounds to nearest, ties to even.
int roundEven(double value) {
    // nearbyint follows the current rounding mode, which by default turns 2.5 into 2 and 3.5 into
    // 4.
    return static_cast<int>(std::nearbyint(value));
}

void recompute(sViewportMapping& m) {
    // A logical size applied before the window size is known is cleared here, not kept, so the
    // window size has to be set first.
    if (m.logicalWidth == 0 || m.logicalHeight == 0 || m.windowWidth == 0 || m.windowHeight == 0) {
        m.logicalWidth = m.logicalHeight = 0;
        m.xOffset = m.yOffset = 0;
        m.xScale = 1.0f;
        return;
    }
    const float c = m.contentScale;
    const float windowWidth = m.windowWidth * c, windowHeight = m.windowHeight * c;
    // Fits the height first, then the width if that overflows. A 1024 x 768 screen in a 1920 x
    // 1080 window gets scale 1.40625, is 1440 wide and has an x offset of 240.
    float scale = windowHeight / m.logicalHeight;
    if (m.logicalWidth * scale > windowWidth) scale = windowWidth / m.logicalWidth;
    m.xScale = m.yScale = scale;
    // Halving an integer leaves an odd spare pixel on the right or bottom.
    m.xOffset = roundEven(windowWidth - m.logicalWidth * m.xScale) / 2;
    m.yOffset = roundEven(windowHeight - m.logicalHeight * m.yScale) / 2;
    logPrintfLevel(2, "WINDOW SIZE: %d x %d", m.windowWidth, m.windowHeight);
    logPrintfLevel(2, "CONTENT SCALE FACTOR: %f", m.contentScale);
    logPrintfLevel(2, "LOGIC SIZE: %d x %d", m.logicalWidth, m.logicalHeight);
    logPrintfLevel(2, "MAPPING SCALE: xScale=%f yScale=%f", m.xScale, m.yScale);
    logPrintfLevel(2, "MAPPING OFFSET: xOfs=%d yOfs=%d", m.xOffset, m.yOffset);
}

}  // namespace

void ApplyViewportMapping(int logicalWidth, int logicalHeight) {
    gerrPrintf("ApplyViewportMapping - START");
    sViewportMapping& m = grState().mapping;
    // The same logical size keeps the mapping that the window's size gave, already logged: a
    // mode switch that changed only the window logs it once.
    if (logicalWidth != m.logicalWidth || logicalHeight != m.logicalHeight) {
        m.logicalWidth = logicalWidth;
        m.logicalHeight = logicalHeight;
        recompute(m);
    }
    gerrPrintf("ApplyViewportMapping - END");
}

bool grSetWindowSize(int width, int height, float contentScale) {
    sViewportMapping& m = grState().mapping;
    if (width == m.windowWidth && height == m.windowHeight && contentScale == m.contentScale) return false;
    m.windowWidth = width;
    m.windowHeight = height;
    m.contentScale = contentScale;
    recompute(m);
    return true;
}

sPoint& grScreenToLogic(sPoint& out, const sPoint& windowPoint, bool clamp) {
    const sViewportMapping& m = grState().mapping;
    // Reverses the mapping: with the scale and offset above and content scale 1, window x 960
    // becomes (960 - 240) / 1.40625 = 512.
    int x = roundEven((windowPoint.x * m.contentScale - m.xOffset) / m.xScale);
    int y = roundEven((windowPoint.y * m.contentScale - m.yOffset) / m.yScale);
    if (clamp) {
        // The upper bound is inclusive, so a clamped point can equal the logical width, one past
        // the last pixel.
        x = std::clamp(x, 0, std::max(m.logicalWidth, 0));
        y = std::clamp(y, 0, std::max(m.logicalHeight, 0));
    }
    // Written only after both coordinates are computed, so out may be the same object as
    // windowPoint.
    out = {x, y};
    return out;
}

float grGetContentScale() {
    return grState().mapping.contentScale;
}

const sViewportMapping* grGetViewportMapping() {
    return &grState().mapping;
}

const Viewport& grGetViewport() {
    return grState().viewport;
}

void grSetViewport(int x1, int y1, int x2, int y2, bool clamp) {
    sRendererState& s = grState();
    const sViewportMapping& m = s.mapping;
    // Coordinates are logical for the back buffer, but belong to the target itself for any other
    // render target, which has its own size and scale.
    const bool backBuffer = !s.renderTarget || s.renderTarget == s.backBuffer.get();
    const int limitX = backBuffer ? m.logicalWidth : s.renderTarget->GetWidth();
    const int limitY = backBuffer ? m.logicalHeight : s.renderTarget->GetHeight();
    if (clamp) {
        x1 = std::clamp(x1, 0, limitX), x2 = std::clamp(x2, 0, limitX);
        y1 = std::clamp(y1, 0, limitY), y2 = std::clamp(y2, 0, limitY);
    }
    Viewport& v = s.viewport;
    if (backBuffer) {
        v.x = roundEven(x1 * m.xScale + m.xOffset);
        v.y = roundEven(y1 * m.yScale + m.yOffset);
        // The size is scaled by itself, not taken from rounded edges, so it does not vary with
        // position.
        v.width = roundEven((x2 - x1) * m.xScale);
        v.height = roundEven((y2 - y1) * m.yScale);
    } else {
        const float scale = s.renderTarget->GetScale();
        // These casts cut off fractions, whereas the back buffer's values are rounded.
        v.x = static_cast<int>(x1 * scale);
        v.y = static_cast<int>(y1 * scale);
        v.width = static_cast<int>((x2 - x1) * scale);
        v.height = static_cast<int>((y2 - y1) * scale);
    }
    v.minZ = 0.0f;
    v.maxZ = 1.0f;
    // Passes the pixel viewport together with the unscaled rectangle, after any clamping.
    grDeviceSetViewport(v, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                        static_cast<float>(y2 - y1));
}
