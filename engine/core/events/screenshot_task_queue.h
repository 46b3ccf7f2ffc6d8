#pragma once
// The queue of screenshot tasks that the renderer serves at the end of each frame. Nothing in
// the game queues one; a caller that does pops its task once it is served.
#include "engine/core/events/task_queue.h"
#include "engine/core/singleton/singleton.h"

namespace QZEngine::AppX {

class CScreenshotTaskQueue : public CSynchTaskQueue, public cSingleton<CScreenshotTaskQueue> {
    // Created (with its mutex) and registered by GetInstance on first use.
    friend class cSingletonImpl<CScreenshotTaskQueue, cSingletonBase>;
    CScreenshotTaskQueue() = default;
};

}  // namespace QZEngine::AppX
