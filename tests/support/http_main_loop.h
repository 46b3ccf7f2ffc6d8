#pragma once
// The main loop's part in the HTTP client's tests: a hidden main window of the window layer
// with the engine's window procedure, whose messages (the HTTP completions among them) are
// dispatched on the test's thread, followed by the frame's engine events.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/app/life_cycle.h"
#include "engine/app/window_proc.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/http/http.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/window.h"

namespace test {

class HttpMainLoop {
public:
    HttpMainLoop() {
        if (!platform::VideoInit()) {
            ADD_FAILURE() << "SDL video: " << platform::LastError();
            return;
        }
        videoUp_ = true;
        appState().window.handle = platform::CreateMainWindow("http", false, appWndProc);
        if (!appState().window.handle) ADD_FAILURE() << "main window: " << platform::LastError();
    }
    ~HttpMainLoop() {
        appHTTPDone();
        platform::DestroyWindow(appState().window.handle);
        appState().window.handle = nullptr;
        // The window's quit message and any completion still queued belong to this test only.
        platform::WindowMessage leftover;
        while (platform::PeekMessage(leftover)) {
        }
        if (videoUp_) platform::VideoQuit();
    }
    HttpMainLoop(const HttpMainLoop&) = delete;
    HttpMainLoop& operator=(const HttpMainLoop&) = delete;

    // One pass of the main loop: every waiting window message, then the frame's engine events.
    void Pump() {
        platform::WindowMessage message;
        while (platform::PeekMessage(message))
            if (message.message != WM_QUIT) platform::DispatchMessage(message);
        appPumpEvents();
    }
    // Pumps until done answers true or the time runs out; answers done's last answer.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(20000)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done() && std::chrono::steady_clock::now() < end) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

private:
    bool videoUp_ = false;
};

}  // namespace test
