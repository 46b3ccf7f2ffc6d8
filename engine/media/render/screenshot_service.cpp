// The screenshot service at the end of the scene: the front task of the screenshot queue gets
// its flash and, when it asks for it, the back buffer's image.
#include <algorithm>

#include "engine/core/events/screenshot_base_task.h"
#include "engine/core/events/screenshot_task_queue.h"
#include "engine/core/memory/mem.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/renderer_state.h"

using QZEngine::AppX::CScreenshotBaseTask;

namespace {

constexpr int kFullFlashCount = 40;

// Calls the task's end hook when the scene's end is left, by return or by exception.
class EndHookGuard {
public:
    explicit EndHookGuard(CScreenshotBaseTask* task) : task_(task) {}
    ~EndHookGuard() {
        if (task_ != nullptr) task_->End();
    }
    EndHookGuard(const EndHookGuard&) = delete;
    EndHookGuard& operator=(const EndHookGuard&) = delete;

private:
    CScreenshotBaseTask* task_;
};

void Flash(CScreenshotBaseTask& task) {
    if (task.flashCounter_ <= 0 || --task.flashCounter_ <= 0) return;
    const sViewportMapping& m = grState().mapping;
    const int alpha =
        std::min(static_cast<int>(task.flashCounter_ / static_cast<float>(kFullFlashCount) * 255), 255);
    grSetRenderTarget(nullptr);
    grSetIdentityMatrix();
    grSetClipRect(0, 0, m.logicalWidth, m.logicalHeight);
    grFillRect(0, 0, m.logicalWidth, m.logicalHeight, static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF);
}

void HandOverImage(CScreenshotBaseTask& task) {
    int width = 0, height = 0, bytesPerPixel = 0;
    CBackBuffer* backBuffer = grGetBackBuffer();
    uint8_t* pixels =
        backBuffer != nullptr ? backBuffer->GetRaster(&width, &height, &bytesPerPixel) : nullptr;
    if (pixels == nullptr) {
        task.TakeResult(false, 0, 0, 0, nullptr, 0);
        return;
    }
    task.TakeResult(
        true, width, height, bytesPerPixel, pixels,
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel));
    memFree(pixels);
}

}  // namespace

void grEndScene() {
    sRendererState& s = grState();
    if (!s.FrameOpen()) return;
    auto* task =
        dynamic_cast<CScreenshotBaseTask*>(QZEngine::AppX::CScreenshotTaskQueue::GetInstance()->Front());
    if (task != nullptr) task->Begin();
    EndHookGuard endHook(task);
    if (task != nullptr) Flash(*task);
    grFlush();
    grDeviceEndScene();
    if (task != nullptr && task->captureFlag_ != 0) HandOverImage(*task);
    s.frameOpen = 0;
}
