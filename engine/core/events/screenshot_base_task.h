#pragma once
// A screenshot job for the renderer: at the end of each frame while it is the screenshot
// queue's front task, the renderer calls Begin, flashes the screen white while the flash
// counter lasts, hands over the back buffer's image when asked for it, and calls End. The
// renderer never takes a task off the queue: its owner pops it when it is done.
#include <cstddef>
#include <cstdint>

#include "engine/core/events/task_queue.h"

namespace QZEngine::AppX {

class CScreenshotBaseTask : public CTask {
public:
    virtual void Begin() = 0;
    // The pixels (top row first) belong to the renderer and are freed after the call; a failed
    // read-back hands over (false, 0, 0, 0, null, 0).
    virtual void TakeResult(bool success, int width, int height, int bytesPerPixel, const uint8_t* pixels,
                            size_t byteCount) = 0;
    // Also called when an exception leaves the frame end.
    virtual void End() = 0;

    // Lowered by 1 each frame while above 0; the screen is flashed while it stays above 0.
    int32_t flashCounter_ = 0;
    // Set: the back buffer's image is handed over at the end of the frame.
    uint8_t captureFlag_ = 0;
};

}  // namespace QZEngine::AppX
