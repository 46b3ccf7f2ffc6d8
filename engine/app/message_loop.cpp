// The main loop: every pending window message first, then one frame (sound, engine events,
// the game's frame), or a wait while the window is inactive.
#include <chrono>
#include <thread>

#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_events.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/events/event_queue.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/window/message_queue.h"

void appPumpEvents() {
    // The cast gives null when there is no event manager or it is of another type; the frame then
    // goes on without engine events.
    auto* queue = dynamic_cast<QZEngine::CEventQueue*>(appGetEventManager());
    if (!queue) return;
    queue->Post(QZEngine::CSimpleEvent(kEventFrame, 0, 0));
    queue->DispatchQueued();
}

void appMessageLoop() {
    sAppState& state = appState();
    state.window.loopStarted = true;
    // An empty title ends the loop before any message is read, yet loopStarted is already set.
    if (state.window.title.empty()) return;
    for (;;) {
        platform::WindowMessage message;
        while (platform::PeekMessage(message)) {
            if (message.message == WM_QUIT) return;
            platform::DispatchMessage(message);
        }
        if (!state.active) {
            if (!state.alwaysActive) {
                // Blocks without running a frame; the continue then drains the queue before
                // activity is tested again.
                platform::WaitMessage();
                continue;
            }
            // An inactive window that must keep running still gets its frame, but no more than
            // about ten a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        sndUpdate(0);
        appPumpEvents();
        IQZEngineGameContext* context = appGetGameContext();
        // This only asks the window to close; the loop itself ends when WM_QUIT arrives.
        if (context && context->OnFrame()) platform::SendMessage(state.window.handle, WM_CLOSE, 0, 0);
    }
}
