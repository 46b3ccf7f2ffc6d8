#pragma once
// The main loop's part in the HTTP client's tests: it receives the completion messages (through
// the interim poster of engine/core/http/http_completion.h, in place of the main window's queue)
// and pumps them, then the posted engine events, on the test's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/core/http/http_completion.h"

namespace test {

class HttpMainLoop {
public:
    HttpMainLoop() { httpSetCompletionPoster(&Post); }
    ~HttpMainLoop() {
        appHTTPDone();
        httpSetCompletionPoster(nullptr);
        std::lock_guard lock(Mutex());
        Messages().clear();
    }
    HttpMainLoop(const HttpMainLoop&) = delete;
    HttpMainLoop& operator=(const HttpMainLoop&) = delete;

    // One pass: every waiting completion message, then the posted engine events.
    void Pump() {
        for (;;) {
            std::pair<uintptr_t, intptr_t> message;
            {
                std::lock_guard lock(Mutex());
                if (Messages().empty()) break;
                message = Messages().front();
                Messages().pop_front();
            }
            appHTTPOnRequestComplete(static_cast<int32_t>(message.first),
                                     reinterpret_cast<QZHTTPRequest*>(message.second));
        }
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
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::deque<std::pair<uintptr_t, intptr_t>>& Messages() {
        static std::deque<std::pair<uintptr_t, intptr_t>> messages;
        return messages;
    }
    static void Post(uintptr_t wParam, intptr_t lParam) {
        std::lock_guard lock(Mutex());
        Messages().emplace_back(wParam, lParam);
    }
};

}  // namespace test
