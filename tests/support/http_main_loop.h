#pragma once
// The main loop's part in the HTTP client's tests: a hidden main window whose procedure hands
// the completion message back to the client, and a pump of window messages and posted events.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/window.h"

namespace test {

class HttpMainLoop {
public:
    HttpMainLoop() {
        EXPECT_TRUE(platform::VideoInit());
        window_ = platform::CreateMainWindow("http test", false, &Procedure);
        EXPECT_NE(window_, nullptr);
    }
    ~HttpMainLoop() {
        appHTTPDone();
        if (window_) platform::DestroyWindow(window_);
        platform::VideoQuit();
    }
    HttpMainLoop(const HttpMainLoop&) = delete;
    HttpMainLoop& operator=(const HttpMainLoop&) = delete;

    platform::WindowHandle Window() const { return window_; }

    // One pass: every waiting window message, then the posted engine events.
    void Pump() {
        platform::WindowMessage message;
        while (platform::PeekMessage(message)) platform::DispatchMessage(message);
        dynamic_cast<QZEngine::CEventQueue*>(appGetEventManager())->DispatchQueued();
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
    static intptr_t Procedure(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (message == kHttpCompletionMessage)
            appHTTPOnRequestComplete(static_cast<int32_t>(wParam), reinterpret_cast<QZHTTPRequest*>(lParam));
        return 0;
    }

    platform::WindowHandle window_ = nullptr;
};

}  // namespace test
