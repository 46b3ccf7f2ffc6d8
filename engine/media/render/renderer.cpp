// Start and stop, frames, render targets and clipping.
#include "engine/media/render/renderer.h"

#include <cmath>

#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/texture_registry.h"

using namespace platform::gpu;

namespace {

// Sprites that are not CBaseSprite objects fail the cast and are passed over.
void UnloadAllSprites() {
    for (CSprite* sprite : grGetSprites()) {
        if (auto* base = dynamic_cast<CBaseSprite*>(sprite)) base->Unload();
    }
}

}  // namespace

sRendererState& grState() {
    static sRendererState state;
    return state;
}

QZEngine::Graph::sVBO* grGetBatcher() {
    return grState().batcher.get();
}

int grInit(int width, int height, int bitsPerPixel, int fullscreen, int sync, platform::WindowHandle window) {
    gerrPrintf("grInit - START");
    appCheckEngineInit();
    sRendererState& s = grState();
    // The batcher survives grDone(true), so a later start reuses it.
    if (!s.batcher) s.batcher = std::make_unique<QZEngine::Graph::sVBO>();
    // Pictures apart from each other that share a texture share a draw.
    s.batcher->SetReordering(true);
    grGetFrameCounter().show = appGetShowFPS();
    const int result = grInitPlatform(width, height, bitsPerPixel, fullscreen, sync, window);
    if (result == 0) grRestoreDeviceObjects(false);
    gerrPrintf("grInit - FINISH");
    return result;
}

void grGetDesktopSize(int& width, int& height) {
    appGetDesktopSize(width, height);
}

// An open frame is ended while its batcher and back buffer still exist, because grEndScene flushes
// the one and may read the other for a screenshot. With keepWindow both objects outlive this call
// for the next grInit.
void grDone(bool keepWindow) {
    sRendererState& s = grState();
    gerrPrintf("grDone - START");
    grEndScene();
    grKillFocus();
    UnloadAllSprites();
    if (!keepWindow) {
        grDeleteAllSprites();
        grDeleteAllTextures();
        s.backBuffer.reset();
        // This pointer owns nothing and would dangle once its target is gone; null also makes
        // grRestoreDeviceObjects select the new back buffer.
        s.renderTarget = nullptr;
        s.batcher.reset();
    }
    grDonePlatform(keepWindow);
    gerrPrintf("grDone - END");
}

// Gives up device contents but keeps the back buffer and batcher objects, so that
// grRestoreDeviceObjects can refill them. The batch is reset before the textures are released.
void grKillFocus() {
    sRendererState& s = grState();
    if (s.batcher) s.batcher->ResetBatch();
    gResman::Instance().UnloadAllResources(false);
    if (s.backBuffer) s.backBuffer->EnsureUnloaded();
    UnloadAllSprites();
    grReleaseAllTextures();
    if (s.batcher) s.batcher->ReleaseBuffers();
}

void grRestoreDeviceObjects(bool reloadSprites) {
    sRendererState& s = grState();
    if (!s.backBuffer) s.backBuffer.reset(grCreateBackBuffer());
    s.backBuffer->EnsureRestored();
    // A target chosen earlier stays current; the back buffer only fills a gap.
    if (!s.renderTarget) s.renderTarget = s.backBuffer.get();
    gResman::Instance().RestoreAllResources();
    if (reloadSprites) {
        for (CSprite* sprite : grGetSprites()) sprite->EnsureLoaded();
    }
    if (s.batcher) s.batcher->RestoreBuffers();
}

// A second call within an open frame returns true without clearing the picture or the statistics.
bool grBeginFrame() {
    sRendererState& s = grState();
    if (s.FrameOpen()) return true;
    if (!s.batcher) return false;
    grGetStats() = sGrStats{};
    if (!s.batcher->BeginFrame()) return false;
    // Must precede the clear, since grClearRenderTarget and grSetRenderTarget do nothing while no
    // frame is open.
    s.frameOpen = 1;
    grClearRenderTarget(nullptr);
    grSetClipRect(0, 0, s.mapping.logicalWidth, s.mapping.logicalHeight);
    return true;
}

int grEndFrame(CSprite* leftBar, CSprite* rightBar) {
    sRendererState& s = grState();
    appDrawOverlay();
    const sViewportMapping& m = s.mapping;
    // Bars are needed only when the picture is inset horizontally.
    if (m.xOffset != 0 && s.renderTarget) {
        const uint32_t colour = *s.renderTarget->GetClearColor();
        // Window pixels become logical units: an offset of 100 at xScale 2 gives left 50, so with
        // logicalWidth 800 the widened viewport runs from -50 to 850.
        const int left = static_cast<int>(std::nearbyint(m.xOffset / m.xScale));
        const int top = static_cast<int>(std::nearbyint(m.yOffset / m.yScale));
        const int right = static_cast<int>(std::nearbyint(m.xOffset / m.xScale + m.logicalWidth));
        grSetViewport(-left, -top, m.logicalWidth + left, m.logicalHeight + top, false);
        const auto* leftImage = dynamic_cast<CBaseSprite*>(leftBar);
        if (leftImage) {
            // The image sits against the picture's edge and the clear colour fills what remains
            // outside. At xScale 2 a frame 80 wide gives w1 = 40: image from -40 to 0, fill from
            // -50 to -40.
            const int w1 = static_cast<int>(std::nearbyint(leftImage->frameWidth / m.xScale));
            grDrawSpriteRectDefault(-w1, 0, w1, m.logicalHeight, leftBar, 0, 0, leftImage->frameWidth,
                                    leftImage->frameHeight, 0);
            if (-left < -w1) grFillRect(-left, 0, -w1, m.logicalHeight, colour);
        } else {
            grFillRect(-left, 0, 0, m.logicalHeight, colour);
        }
        CSprite* rightSprite = rightBar ? rightBar : leftBar;
        const auto* rightImage = dynamic_cast<CBaseSprite*>(rightSprite);
        if (rightImage) {
            const int r1 =
                static_cast<int>(std::nearbyint(rightImage->frameWidth / m.xScale + m.logicalWidth));
            const int width = r1 - m.logicalWidth;
            // A left image reused on the right gets a negative width, which mirrors it in the same
            // place.
            grDrawSpriteRectDefault(m.logicalWidth, 0, rightSprite == leftBar ? -width : width,
                                    m.logicalHeight, rightSprite, 0, 0, rightImage->frameWidth,
                                    rightImage->frameHeight, 0);
            if (right > r1) grFillRect(r1, 0, right, m.logicalHeight, colour);
        } else {
            grFillRect(m.logicalWidth, 0, right, m.logicalHeight, colour);
        }
        // Flushes the bars under the widened viewport before narrowing it to the logical screen
        // again.
        grSetClipRect(0, 0, m.logicalWidth, m.logicalHeight);
    }
    grEndScene();
    return grPresent();
}

void grFlush() {
    sRendererState& s = grState();
    if (s.FrameOpen() && s.batcher) s.batcher->Flush();
}

// Null selects the back buffer. Returns the target that was current, for the caller to put back,
// or null when no frame is open. A real switch also resets the clip to the whole new target, so an
// earlier clip rectangle is lost.
CRenderTarget* grSetRenderTarget(CRenderTarget* target) {
    sRendererState& s = grState();
    if (!s.FrameOpen()) return nullptr;
    if (!target) target = s.backBuffer.get();
    if (target == s.renderTarget) return target;
    CRenderTarget* previous = s.renderTarget;
    target->Bind();
    s.renderTarget = target;
    if (target == s.backBuffer.get())
        grSetClipRect(0, 0, s.mapping.logicalWidth, s.mapping.logicalHeight);
    else
        grSetClipRect(0, 0, target->GetWidth(), target->GetHeight());
    if (s.batcher) s.batcher->RestoreBuffers();
    return previous;
}

CBackBuffer* grGetBackBuffer() {
    return grState().backBuffer.get();
}
CRenderTarget* grGetRenderTarget() {
    return grState().renderTarget;
}

uint32_t* grGetClearColor(CRenderTarget* target) {
    if (!target) target = grState().backBuffer.get();
    return target ? target->GetClearColor() : nullptr;
}

void grClearRenderTarget(CRenderTarget* target) {
    sRendererState& s = grState();
    if (!s.FrameOpen()) return;
    // If the target was already current it comes back as previous, and the closing call then
    // changes nothing.
    CRenderTarget* previous = grSetRenderTarget(target);
    if (const uint32_t* colour = grGetClearColor(target)) grDeviceClear(*colour);
    grSetRenderTarget(previous);
}

void grSetClipRect(int x1, int y1, int x2, int y2) {
    sRendererState& s = grState();
    // Quads collected so far belong to the old clip, so they are drawn before the viewport
    // changes.
    grFlush();
    if (x1 < x2 && y1 < y2) {
        if (s.batcher) s.batcher->SetOutputEnabled(true);
        grSetViewport(x1, y1, x2, y2, true);
        return;
    }
    // An empty or inverted rectangle, such as x1 = x2, turns output off, which makes CanDraw false
    // until a non-empty clip is set.
    if (s.batcher) s.batcher->SetOutputEnabled(false);
    s.viewport = Viewport{};
}
